#pragma once

#include "node_arena.hpp"

#include <cassert>

// The arena that holds one tree in pre-order, the order the passes rely on.

template <class Node> class PreorderArena;

template <class Node, class ReadNode, class Lost>
void buildpreorder(Node **root, PreorderArena<Node> &arena, ReadNode readnode, Lost lost);

// The nodes of one tree, in pre-order: the pre-order builder alone adds
// nodes, in one build. So a node's left child, when it has one, is the next
// node, and its right child, when it has one, is the first node after its
// whole left subtree, which lets the passes over the tree be passes over the
// arena in order. A const arena hands out const nodes; the passes that
// change nodes or set links back take a mutable one.
template <class Node> class PreorderArena {
public:
  // The settings of the arena's requests and blocks (see NodeArena).
  template <class... Settings> explicit PreorderArena(Settings... settings) : nodes_(settings...) {}

  // Calls `run(begin, end)` for each block's nodes, in pre-order.
  template <class Run> void forruns(Run run) const { nodes_.forruns(run); }
  template <class Run> void forruns(Run run) { nodes_.forruns(run); }
  // Calls `run(begin, end)` for each block's nodes, the last block first:
  // a pass that walks each run backward visits the nodes in reverse
  // pre-order.
  template <class Run> void forrunsbackward(Run run) { nodes_.forrunsbackward(run); }

private:
  template <class N, class R, class L>
  friend void buildpreorder(N **root, PreorderArena<N> &arena, R readnode, L lost);

  // Opens the one build: every later node belongs to its tree.
  NodeArena<Node> &build() {
    assert(!built_);
    built_ = true;
    return nodes_;
  }

  NodeArena<Node> nodes_;
  bool built_ = false;
};
