#pragma once

#include "block_chain.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

// Hands out nodes one at a time from large blocks, so that a tree costs
// little more than its nodes. Nodes live as long as the arena. A block is
// used up before the next one is opened and a failed request takes no node,
// so walking the blocks in order visits the nodes in the order they were
// handed out.
template <class Node> class NodeArena {
public:
  // The requests numbered from `failfrom` up to, not including, `failuntil`
  // (counting from 0) fail as if memory had run out; by default none do.
  // A block holds at most `blocknodes` nodes, and is mapped by `map` no
  // larger than that needs.
  explicit NodeArena(std::size_t failfrom = SIZE_MAX, std::size_t failuntil = SIZE_MAX,
                     std::size_t blocknodes = SIZE_MAX, BlockChain::Map map = BlockChain::mapblock)
      : blocks_(map, blocknodes < BlockChain::largest / sizeof(Node) ? blocknodes * sizeof(Node)
                                                                     : BlockChain::largest),
        failfrom_(failfrom), failuntil_(failuntil), blocknodes_(blocknodes) {}

  // A new default-initialised node, or nullptr when no memory can be had.
  Node *allocate() {
    if (next_ == readyend_) {
      return allocateslow();
    }
    Node *node = next_++;
    if (node == nullptr) {
      __builtin_unreachable(); // a node made ready lies in a block
    }
    return new (node) Node;
  }

  // Calls `run(begin, end)` for each block's nodes, in the order handed out;
  // a const arena's nodes are const.
  template <class Run> void forruns(Run run) const { walk<const Node>(run); }
  template <class Run> void forruns(Run run) { walk<Node>(run); }
  // Calls `run(begin, end)` for each block's nodes, the last block first.
  template <class Run> void forrunsbackward(Run run) {
    for (auto room = blocks_.last(); !room.empty(); room = BlockChain::before(room)) {
      runblock<Node>(room, run);
    }
  }

private:
  template <class Shown, class Run> void walk(Run run) const {
    for (auto room = blocks_.first(); !room.empty(); room = BlockChain::after(room)) {
      runblock<Shown>(room, run);
    }
  }

  // Calls `run` on the nodes of the block whose room is `room`; every block
  // but the last is used up.
  template <class Shown, class Run> void runblock(std::span<std::byte> room, Run &run) const {
    Shown *begin = reinterpret_cast<Shown *>(room.data());
    run(begin, BlockChain::after(room).empty() ? next_ : begin + capacity(room));
  }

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
    granted_ = grant;
    Node *node = next_++;
    readyend_ = next_ + grant;
    return new (node) Node;
  }

  std::size_t capacity(std::span<std::byte> room) const {
    return std::min(room.size() / sizeof(Node), blocknodes_);
  }

  bool grow() {
    const auto room = blocks_.add(sizeof(Node));
    if (room.empty()) {
      return false;
    }
    next_ = reinterpret_cast<Node *>(room.data());
    left_ = capacity(room);
    return true;
  }

  BlockChain blocks_;
  Node *next_ = nullptr;
  Node *readyend_ = nullptr; // the fast path hands out nodes up to here
  std::size_t left_ = 0;     // nodes of the block not yet made ready
  std::size_t granted_ = 0;  // nodes last made ready
  std::size_t requests_ = 0;
  std::size_t failfrom_;
  std::size_t failuntil_;
  std::size_t blocknodes_;
};
