#pragma once

#include <cstdint>

// In-order walk of a binary tree in constant extra memory. Before it
// descends into a node's left subtree, the walk lays a temporary link from
// the last node of that subtree (whose `rightPtr` is empty) back to the
// node, and climbs back along it afterwards, removing it. Temporary links
// are marked in their lowest bit, so they are never taken for children.
//
// `enter(node)` is called when the walk first reaches a node, `leave(node)`
// when its left subtree is done: pre-order and in-order positions. While the
// walk runs, a node's `rightPtr` may hold a temporary link: read the right
// child with `rightchild`.

namespace threadedwalk_detail {

template <class Node> Node *mark(Node *node) {
  return reinterpret_cast<Node *>(reinterpret_cast<std::uintptr_t>(node) | 1u);
}

template <class Node> bool ismarked(Node *link) {
  return (reinterpret_cast<std::uintptr_t>(link) & 1u) != 0;
}

template <class Node> Node *unmark(Node *link) {
  return reinterpret_cast<Node *>(reinterpret_cast<std::uintptr_t>(link) & ~std::uintptr_t{1});
}

} // namespace threadedwalk_detail

template <class Node> Node *rightchild(const Node &node) {
  return threadedwalk_detail::ismarked(node.rightPtr) ? nullptr : node.rightPtr;
}

template <class Node, class Enter, class Leave>
void walkinorder(Node *root, Enter enter, Leave leave) {
  using namespace threadedwalk_detail;
  static_assert(alignof(Node) >= 2, "the lowest pointer bit marks temporary links");
  Node *node = root;
  while (node != nullptr) {
    enter(*node);
    if (node->leftPtr != nullptr) {
      // The last node of the left subtree; no link lies on this path, since
      // links lead only out of subtrees the walk is inside.
      Node *last = node->leftPtr;
      while (last->rightPtr != nullptr) {
        last = last->rightPtr;
      }
      last->rightPtr = mark(node);
      node = node->leftPtr;
      continue;
    }
    leave(*node);
    Node *next = node->rightPtr;
    while (ismarked(next)) {
      Node *up = unmark(next);
      node->rightPtr = nullptr;
      leave(*up);
      node = up;
      next = up->rightPtr;
    }
    node = next;
  }
}
