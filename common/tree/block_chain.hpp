#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

// Large blocks of fresh, zero-filled memory from the operating system, kept
// until the chain is destroyed. Each block records its neighbours in its
// first bytes, so the chain needs no memory of its own and can be walked in
// the order the blocks were added, or against it.
class BlockChain {
public:
  // Maps `size` bytes of fresh memory, or returns nullptr.
  using Map = std::byte *(*)(std::size_t size);

  // Maps anonymous memory; blocks of a huge page or more are aligned to one
  // and advised to use huge pages.
  static std::byte *mapblock(std::size_t size);
  // Maps anonymous memory in ordinary pages.
  static std::byte *mapordinary(std::size_t size);

  // The size of the first block, small enough that a tiny tree costs no
  // more memory than a page or two of it.
  static constexpr std::size_t initial = std::size_t{64} << 10;
  // The size the blocks grow to.
  static constexpr std::size_t largest = std::size_t{64} << 20;

  // Blocks are mapped by `map`. Each is twice as large as the one before,
  // from `initial` up to `mostsize` bytes (or as large as a request needs),
  // until the system refuses one.
  explicit BlockChain(Map map = mapblock, std::size_t mostsize = largest)
      : map_(map), trysize_(std::min(initial, mostsize)), mostsize_(mostsize) {}
  BlockChain(const BlockChain &) = delete;
  BlockChain &operator=(const BlockChain &) = delete;
  ~BlockChain();

  // Adds a block with room for at least `least` bytes, aligned for any
  // object, and returns that room. Tries the next size of the growth and,
  // once the system has refused one, the size that last succeeded, and
  // halves it while the system refuses. Returns an
  // empty span when even the smallest block cannot be had; after that, later
  // calls fail at once and only every 1st, 2nd, 4th, 8th, ... of them asks
  // the system again.
  std::span<std::byte> add(std::size_t least);

  // The room of the first block, or an empty span.
  std::span<std::byte> first() const;
  // The room of the block added after the one whose room is `room`, or an
  // empty span after the last.
  static std::span<std::byte> after(std::span<std::byte> room);
  // The room of the last block, or an empty span.
  std::span<std::byte> last() const;
  // The room of the block added before the one whose room is `room`, or an
  // empty span before the first.
  static std::span<std::byte> before(std::span<std::byte> room);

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
  std::size_t mostsize_;
  bool growing_ = true;         // no block has been refused yet
  bool exhausted_ = false;      // the smallest block was refused
  std::size_t failedsince_ = 0; // calls failed at once since the last try
  std::size_t patience_ = 1;    // calls to fail at once before the next try
};
