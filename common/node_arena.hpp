#pragma once

#include "block_chain.hpp"

#include <algorithm>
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
    if (ready_ == 0) {
      return allocateslow();
    }
    --ready_;
    return new (next_++) Node;
  }

private:
  // Serves a request that finds no node ready: counts it, fails it inside
  // the failure window, opens a block when the current one is used up, and
  // makes ready the nodes up to the next failure or the end of the block.
  Node *allocateslow() {
    requests_ += granted_; // every node made ready has been asked for
    granted_ = 0;
    const std::size_t request = requests_++;
    if (request >= failfrom_ && request < failuntil_) {
      return nullptr;
    }
    if (left_ == 0 && !grow()) {
      return nullptr;
    }
    std::size_t grant = left_ - 1;
    if (request < failfrom_) {
      grant = std::min(grant, failfrom_ - request - 1);
    }
    left_ -= grant + 1;
    ready_ = grant;
    granted_ = grant;
    return new (next_++) Node;
  }

  bool grow() {
    const auto block = blocks_.add(sizeof(Node));
    next_ = reinterpret_cast<Node *>(block.data());
    left_ = block.size() / sizeof(Node);
    return left_ > 0;
  }

  BlockChain blocks_;
  Node *next_ = nullptr;
  std::size_t ready_ = 0;   // nodes the fast path may hand out
  std::size_t left_ = 0;    // nodes of the block not yet made ready
  std::size_t granted_ = 0; // nodes last made ready
  std::size_t requests_ = 0;
  std::size_t failfrom_;
  std::size_t failuntil_;
};
