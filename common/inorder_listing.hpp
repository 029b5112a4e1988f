#pragma once

#include "preorder_arena.hpp"

#include <cstdint>
#include <type_traits>

// How many nodes the listing below handles between two questions whether
// output still goes out.
inline constexpr std::ptrdiff_t listingbatch = 1024;

// Lists the tree of `arena`. One pass over the arena meets the nodes in
// pre-order, and a node's in-order position comes when its left subtree
// ends. The nodes whose left subtree is being listed wait on a stack
// threaded through their own `rightPtr`, whose lowest bit (free, since nodes
// are at least 2-aligned) says whether the node has a right child; when a
// node leaves the stack its `rightPtr` is set back to the next node in arena
// order, which is that right child, or to empty. So no memory grows with
// depth, and every link is as built when the pass ends.
//
// `enter(node)` is called in pre-order position and `leave(node)` in
// in-order position; they may read a node's fields but not its links.
// `going()` is asked before each batch of up to `listingbatch` nodes;
// once it is false neither callback is called again, but the pass goes on
// to restore the links.
template <class Node, class Enter, class Leave, class Going>
void listinorder(PreorderArena<Node> &arena, Enter enter, Leave leave, Going going) {
  static_assert(alignof(Node) >= 2, "the lowest pointer bit marks a right child");
  constexpr std::uintptr_t hasright = 1;
  Node *stack = nullptr;
  Node *resume = nullptr; // left the stack at a block end: its right child starts the next block

  // Handles the nodes from `node` up to `until`, in a block that ends at
  // `end`; when `Loud` is std::true_type, calls the callbacks.
  auto pass = [&]<class Loud>(Loud, Node *node, Node *until, Node *end) {
    constexpr bool loud = Loud::value;
    for (; node != until; ++node) {
      if constexpr (loud) {
        enter(*node);
      }
      if (node->leftPtr != nullptr) {
        node->rightPtr = reinterpret_cast<Node *>(reinterpret_cast<std::uintptr_t>(stack) |
                                                  (node->rightPtr != nullptr ? hasright : 0));
        stack = node;
        continue;
      }
      if constexpr (loud) {
        leave(*node);
      }
      if (node->rightPtr != nullptr) {
        continue; // the right child is the next node
      }
      // The subtree ending here is the left subtree of the node on top of
      // the stack, or the right subtree of one whose left subtree was.
      while (stack != nullptr) {
        Node *parent = stack;
        const auto link = reinterpret_cast<std::uintptr_t>(parent->rightPtr);
        stack = reinterpret_cast<Node *>(link & ~hasright);
        if constexpr (loud) {
          leave(*parent);
        }
        if ((link & hasright) != 0) {
          if (node + 1 != end) {
            parent->rightPtr = node + 1;
          } else {
            resume = parent;
          }
          break;
        }
        parent->rightPtr = nullptr;
      }
    }
  };

  bool loud = true;
  arena.forruns([&](Node *begin, Node *end) {
    if (resume != nullptr) {
      resume->rightPtr = begin;
      resume = nullptr;
    }
    Node *node = begin;
    while (node != end && loud && (loud = going())) {
      Node *until = end - node > listingbatch ? node + listingbatch : end;
      pass(std::true_type{}, node, until, end);
      node = until;
    }
    pass(std::false_type{}, node, end, end);
  });
}
