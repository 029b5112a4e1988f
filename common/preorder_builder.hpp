#pragma once

#include "branchless_choice.hpp"
#include "node_arena.hpp"

// Which subtrees follow a node in the input.
struct Subtrees {
  bool left;
  bool right;
};

// Builds a tree written in pre-order into the empty slot `root`, one node
// per arena request, without recursion. `readnode(node)` fills a fresh node
// (child pointers empty) from the input and says which subtrees follow it.
// When a node cannot be allocated, `lost()` is called, its slot stays empty,
// nothing is read for it or its subtrees, and reading goes on with the next
// pending subtree. Nodes whose right subtree is still to come wait on a
// stack threaded through their own empty `rightPtr`, so no memory beyond the
// nodes is needed at any depth.
//
// Which subtrees follow a node is as unpredictable as the tree, so each
// node's step is made of choices, with no branch on its kind: a node with a
// right subtree goes on the stack, and unless a left subtree comes next, the
// top node's right subtree does (which may be the node's own). The stack's
// end is a node of the builder's own, whose link may be read and written
// whatever the stack holds.
template <class Node, class ReadNode, class Lost>
void buildpreorder(Node **root, NodeArena<Node> &arena, ReadNode readnode, Lost lost) {
  Node end{};
  Node *waiting = &end;
  Node **slot = root;
  for (;;) {
    Node *node = arena.allocate();
    if (node == nullptr) [[unlikely]] {
      lost();
      if (waiting == &end) {
        return;
      }
      Node *resumed = waiting;
      waiting = resumed->rightPtr;
      resumed->rightPtr = nullptr;
      slot = &resumed->rightPtr;
      continue;
    }
    *slot = node;
    node->leftPtr = nullptr;
    const Subtrees subtrees = readnode(*node);
    // The stack with the node on top when its right subtree is to come.
    node->rightPtr = choose(subtrees.right, waiting, static_cast<Node *>(nullptr));
    Node *top = choose(subtrees.right, node, waiting);
    if ((top == &end) & !subtrees.left) {
      return;
    }
    // Without a left subtree, the top node leaves the stack and its right
    // slot is next; otherwise the node's left slot is.
    waiting = choose(subtrees.left, top, top->rightPtr);
    choose(subtrees.left, &end, top)->rightPtr = nullptr;
    slot = choose(subtrees.left, &node->leftPtr, &top->rightPtr);
  }
}
