#pragma once

#include <cstdint>

// In-order walk of a binary tree in constant extra memory, by link
// inversion: on the way down, the walk turns the pointer it followed back
// towards the parent, so that the path to the root is held in the tree
// itself, and restores it on the way up. A pointer turned back from a left
// child is marked in its lowest bit, which tells the walk on its way up
// which side it returns from. Every edge is followed once down and once up.
//
// `enter(node)` is called when the walk first reaches a node, `leave(node)`
// when its left subtree is done: pre-order and in-order positions. At both
// moments the node's own child pointers and its children are as built; the
// links of its ancestors are turned, so callbacks must not climb.

namespace walk_detail {

template <class Node> Node *mark(Node *node) {
  return reinterpret_cast<Node *>(reinterpret_cast<std::uintptr_t>(node) | 1U);
}

template <class Node> bool ismarked(Node *link) {
  return (reinterpret_cast<std::uintptr_t>(link) & 1U) != 0;
}

template <class Node> Node *unmark(Node *link) {
  return reinterpret_cast<Node *>(reinterpret_cast<std::uintptr_t>(link) & ~std::uintptr_t{1});
}

} // namespace walk_detail

template <class Node, class Enter, class Leave>
void walkinorder(Node *root, Enter enter, Leave leave) {
  using namespace walk_detail;
  static_assert(alignof(Node) >= 2, "the lowest pointer bit marks a turned left link");
  Node *node = root;
  Node *up = nullptr; // the parent of `node`, whose link to it is turned
  while (node != nullptr) {
    enter(*node);
    if (Node *left = node->leftPtr) {
      node->leftPtr = mark(up);
      up = node;
      node = left;
      continue;
    }
    leave(*node);
    Node *next = node->rightPtr;
    if (next != nullptr) {
      node->rightPtr = up;
      up = node;
      node = next;
      continue;
    }
    // The subtree of `node` is done: climb until a right subtree remains.
    while (up != nullptr) {
      Node *parent = up;
      if (ismarked(parent->leftPtr)) {
        up = unmark(parent->leftPtr);
        parent->leftPtr = node;
        leave(*parent);
        if ((next = parent->rightPtr) != nullptr) {
          parent->rightPtr = up;
          up = parent;
          break;
        }
      } else {
        up = parent->rightPtr;
        parent->rightPtr = node;
      }
      node = parent;
    }
    node = next;
  }
}
