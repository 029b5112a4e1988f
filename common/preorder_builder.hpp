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
// node's step is made of choices, with no branch on its kind: the stack's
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
    const bool both = subtrees.left & subtrees.right;
    const bool leaf = !(subtrees.left | subtrees.right);
    Node *top = waiting;
    if (leaf & (top == &end)) {
      return;
    }
    // A node with both subtrees waits for its right one on top of the
    // stack; after a leaf, the top node's right subtree comes next.
    node->rightPtr = choose(both, top, static_cast<Node *>(nullptr));
    waiting = choose(both, node, choose(leaf, top->rightPtr, top));
    choose(leaf, top, &end)->rightPtr = nullptr;
    // The next node goes to the left slot, else the right one, else the
    // right slot of the node taken off the stack.
    slot = choose(subtrees.left, &node->leftPtr,
                  choose(subtrees.right, &node->rightPtr, &top->rightPtr));
  }
}
