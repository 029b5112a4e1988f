#pragma once

#include "node_arena.hpp"

// Which subtrees follow a node in the input.
enum class Subtrees { none, left, right, both };

// Builds a tree written in pre-order into the empty slot `root`, one node
// per arena request, without recursion. `readnode(node)` fills a fresh node
// (child pointers empty) from the input and says which subtrees follow it.
// When a node cannot be allocated, `lost()` is called, its slot stays empty,
// nothing is read for it or its subtrees, and reading goes on with the next
// pending subtree. Nodes whose right subtree is still to come wait on a list
// threaded through their own empty `rightPtr`, so no memory beyond the nodes
// is needed at any depth.
template <class Node, class ReadNode, class Lost>
void buildpreorder(Node **root, NodeArena<Node> &arena, ReadNode readnode, Lost lost) {
  Node **slot = root;
  Node *waiting = nullptr;
  for (;;) {
    if (Node *node = arena.allocate()) {
      node->leftPtr = nullptr;
      node->rightPtr = nullptr;
      *slot = node;
      switch (readnode(*node)) {
      case Subtrees::both:
        node->rightPtr = waiting;
        waiting = node;
        slot = &node->leftPtr;
        continue;
      case Subtrees::left:
        slot = &node->leftPtr;
        continue;
      case Subtrees::right:
        slot = &node->rightPtr;
        continue;
      case Subtrees::none:
        break;
      }
    } else {
      lost();
    }
    if (waiting == nullptr) {
      return;
    }
    Node *resumed = waiting;
    waiting = resumed->rightPtr;
    resumed->rightPtr = nullptr;
    slot = &resumed->rightPtr;
  }
}
