#pragma once

#include "block_chain.hpp"

#include <cstddef>
#include <cstdint>
#include <new>

// Hands out nodes one at a time from large blocks, so that a tree costs
// little more than its nodes. Nodes live as long as the arena.
template <class Node> class NodeArena {
public:
  // The requests numbered from `failfrom` up to, not including, `failuntil`
  // (counting from 0) fail as if memory had run out; by default none do.
  explicit NodeArena(std::size_t failfrom = SIZE_MAX, std::size_t failuntil = SIZE_MAX)
      : failfrom_(failfrom), failuntil_(failuntil) {}

  // A new default-initialised node, or nullptr when no memory can be had.
  Node *allocate() {
    const std::size_t request = requests_++;
    if (request >= failfrom_ && request < failuntil_) {
      return nullptr;
    }
    if (left_ == 0 && !grow()) {
      return nullptr;
    }
    --left_;
    return new (next_++) Node;
  }

private:
  bool grow() {
    const auto block = blocks_.add(sizeof(Node));
    next_ = reinterpret_cast<Node *>(block.data());
    left_ = block.size() / sizeof(Node);
    return left_ > 0;
  }

  BlockChain blocks_;
  Node *next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t requests_ = 0;
  std::size_t failfrom_;
  std::size_t failuntil_;
};
