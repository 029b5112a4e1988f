#pragma once

#include <cstddef>
#include <span>

// Large blocks of fresh memory from the operating system, kept until the
// chain is destroyed. Each block records the one before it in its first
// bytes, so the chain needs no memory of its own.
class BlockChain {
public:
  BlockChain() = default;
  BlockChain(const BlockChain &) = delete;
  BlockChain &operator=(const BlockChain &) = delete;
  ~BlockChain();

  // Adds a block with room for at least `least` bytes, aligned for any
  // object. Tries a large block first and smaller ones after it when the
  // system refuses. Returns an empty span when even the smallest cannot be
  // had.
  std::span<std::byte> add(std::size_t least);

private:
  struct Header {
    std::byte *previous;
    std::size_t previoussize;
  };

  std::byte *last_ = nullptr;
  std::size_t lastsize_ = 0;
};
