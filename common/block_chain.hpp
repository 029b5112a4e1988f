#pragma once

#include <cstddef>
#include <span>

// Large blocks of fresh, zero-filled memory from the operating system, kept
// until the chain is destroyed. Each block records its neighbours in its
// first bytes, so the chain needs no memory of its own and can be walked in
// the order the blocks were added.
class BlockChain {
public:
  // Maps `size` bytes of fresh memory, or returns nullptr.
  using Map = std::byte *(*)(std::size_t size);

  // Maps anonymous memory; blocks of a huge page or more are aligned to one
  // and advised to use huge pages.
  static std::byte *mapblock(std::size_t size);
  // Maps anonymous memory in ordinary pages.
  static std::byte *mapordinary(std::size_t size);

  // The size of the blocks tried first.
  static constexpr std::size_t largest = std::size_t{64} << 20;

  // Blocks are mapped by `map`, and the first one tried is `firstsize`
  // bytes large (or as large as a request needs).
  explicit BlockChain(Map map = mapblock, std::size_t firstsize = largest)
      : map_(map), trysize_(firstsize) {}
  BlockChain(const BlockChain &) = delete;
  BlockChain &operator=(const BlockChain &) = delete;
  ~BlockChain();

  // Adds a block with room for at least `least` bytes, aligned for any
  // object, and returns that room. Tries the size that last succeeded (a
  // large block at first) and halves it while the system refuses. Returns an
  // empty span when even the smallest block cannot be had; after that, later
  // calls fail at once and only every 1st, 2nd, 4th, 8th, ... of them asks
  // the system again.
  std::span<std::byte> add(std::size_t least);

  // The room of the first block, or an empty span.
  std::span<std::byte> first() const;
  // The room of the block added after the one whose room is `room`, or an
  // empty span after the last.
  static std::span<std::byte> after(std::span<std::byte> room);

private:
  struct Header {
    std::byte *previous;
    std::byte *next;
    std::size_t size; // of this block, header included
  };
  // The header rounded up so that the room after it is aligned for any object.
  static constexpr std::size_t headerroom = (sizeof(Header) + alignof(std::max_align_t) - 1) /
                                            alignof(std::max_align_t) * alignof(std::max_align_t);

  static Header &headerof(std::byte *block) { return *reinterpret_cast<Header *>(block); }
  static std::span<std::byte> roomof(std::byte *block);

  Map map_;
  std::byte *first_ = nullptr;
  std::byte *last_ = nullptr;
  std::size_t trysize_;
  bool exhausted_ = false;      // the smallest block was refused
  std::size_t failedsince_ = 0; // calls failed at once since the last try
  std::size_t patience_ = 1;    // calls to fail at once before the next try
};
