#pragma once

#include "preorder_arena.hpp"

#include <cstdint>
#include <type_traits>

// The in-order listing both programs share: one pass over the pre-order
// arena, with no memory that grows with the tree's depth.

// How many nodes the listing below handles between two questions whether
// output still goes out.
inline constexpr std::ptrdiff_t listingbatch = 1024;

// The stack of nodes whose left subtree is being listed, threaded through
// their own `rightPtr`: each keeps there the node below it, with the lowest
// bit (free, since nodes are at least 2-aligned) set when it has a right
// child.
inline constexpr std::uintptr_t hasright = 1;

// Puts `node`, whose left subtree comes next, on `stack`.
template <class Node> void pushwaiting(Node *&stack, Node *node) {
  static_assert(alignof(Node) >= 2, "the lowest pointer bit marks a right child");
  node->rightPtr = reinterpret_cast<Node *>(reinterpret_cast<std::uintptr_t>(stack) |
                                            (node->rightPtr != nullptr ? hasright : 0));
  stack = node;
}

// Takes the top node off `stack`; returns the link it kept, whose `hasright`
// bit says whether it has a right child.
template <class Node> std::uintptr_t popwaiting(Node *&stack) {
  const auto link = reinterpret_cast<std::uintptr_t>(stack->rightPtr);
  stack = reinterpret_cast<Node *>(link & ~hasright);
  return link;
}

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
  Node *stack = nullptr;
  Node *resume = nullptr; // left the stack at a block end: its right child starts the next block

  // Handles the nodes from `node` up to `until`, in a block that ends at
  // `end`; calls the callbacks when `Calls` is std::true_type.
  auto pass = [&]<class Calls>(Calls, Node *node, Node *until, Node *end) {
    constexpr bool calls = Calls::value;
    for (; node != until; ++node) {
      if constexpr (calls) {
        enter(*node);
      }
      if (node->leftPtr != nullptr) {
        pushwaiting(stack, node);
        continue;
      }
      if constexpr (calls) {
        leave(*node);
      }
      if (node->rightPtr != nullptr) {
        continue; // the right child is the next node
      }
      // The subtree ending here is the left subtree of the node on top of
      // the stack, or the right subtree of one whose left subtree was.
      while (stack != nullptr) {
        Node *parent = stack;
        const std::uintptr_t link = popwaiting(stack);
        if constexpr (calls) {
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

  // Whether output still goes out, asked once a batch.
  bool listing = true;
  arena.forruns([&](Node *begin, Node *end) {
    if (resume != nullptr) {
      resume->rightPtr = begin;
      resume = nullptr;
    }
    Node *node = begin;
    while (node != end && listing && (listing = going())) {
      Node *until = end - node > listingbatch ? node + listingbatch : end;
      pass(std::true_type{}, node, until, end);
      node = until;
    }
    pass(std::false_type{}, node, end, end);
  });
}
