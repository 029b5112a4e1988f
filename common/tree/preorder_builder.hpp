#pragma once

#include "branchless_choice.hpp"
#include "preorder_arena.hpp"

#include <type_traits>

// The builder both programs share: a tree written in pre-order built into
// the arena without recursion.

// Which subtrees follow a node in the input: its kind, 1 for a left subtree
// and 2 for a right one. One word rather than two flags, which compilers
// pack into one register and take apart again at each test.
struct Subtrees {
  static Subtrees of(bool left, bool right) {
    return {static_cast<unsigned>(left) | static_cast<unsigned>(right) << 1};
  }
  bool left() const { return (kind & 1) != 0; }
  bool right() const { return (kind & 2) != 0; }

  unsigned kind;
};

// The builder's spells of nodes and the sample at the start of each (see
// buildpreorder).
inline constexpr int buildspell = 2048;
inline constexpr int buildsample = 32;

// How the builder builds a node: by branches, counting how often the kind
// of node changes (the sample at a spell's start); by choices, with no
// branch on the node's kind; or by branches alone.
enum class BuildMode { sampled, chosen, branched };
template <BuildMode mode> using buildmode = std::integral_constant<BuildMode, mode>;

// Goes on with the right slot of the node on top of the stack `waiting`,
// which leaves it; false when the stack holds no node but its `end`.
template <class Node> bool resumepending(Node *&waiting, Node **&slot, const Node *end) {
  if (waiting == end) {
    return false;
  }
  Node *resumed = waiting;
  waiting = resumed->rightPtr;
  resumed->rightPtr = nullptr;
  slot = &resumed->rightPtr;
  return true;
}

// Builds the tree of `arena`, written in pre-order, into the empty slot
// `root`, one node per arena request, without recursion. `readnode(node)`
// fills a fresh node (child pointers empty) from the input and says which
// subtrees follow it.
// When a node cannot be allocated, `lost()` is called, its slot stays empty,
// nothing is read for it or its subtrees, and reading goes on with the next
// pending subtree. Nodes whose right subtree is still to come wait on a
// stack threaded through their own empty `rightPtr`, so no memory beyond the
// nodes is needed at any depth.
//
// Which subtrees follow a node can be as unpredictable as the tree, or as
// regular as a chain's. So the nodes are built in spells of
// `buildspell`, whose first `buildsample` nodes are built by branches and
// counted: how many have a kind other than the node's two before them. The
// rest of the spell is built by choices, with no branch on a node's kind,
// where the kind changed often, and by branches, which cost less, where it
// did not. By choices, a node with a right subtree goes on the stack, and
// unless a left subtree comes next, the top node's right subtree does
// (which may be the node's own). The stack's end is a node of the builder's
// own, whose link may be read and written whatever the stack holds.
template <class Node, class ReadNode, class Lost>
void buildpreorder(Node **root, PreorderArena<Node> &arena, ReadNode readnode, Lost lost) {
  NodeArena<Node> &nodes = arena.build();
  Node end{};
  Node *waiting = &end;
  Node **slot = root;
  // The kinds (Subtrees::kind) of the last two nodes sampled, the older in
  // the upper two bits, and how often a node's kind differed from that of
  // the node two before it.
  unsigned lasttwokinds = 0;
  unsigned changes = 0;

  // Builds the next node, or gives it up; false once the tree is whole.
  const auto build = [&]<BuildMode mode>(buildmode<mode>) {
    Node *node = nodes.allocate();
    if (node == nullptr) [[unlikely]] {
      lost();
      return resumepending(waiting, slot, &end);
    }
    *slot = node;
    node->leftPtr = nullptr;
    const Subtrees subtrees = readnode(*node);
    if constexpr (mode == BuildMode::sampled) {
      const unsigned kind = subtrees.kind;
      changes += static_cast<unsigned>(kind != lasttwokinds >> 2);
      lasttwokinds = (lasttwokinds & 3) << 2 | kind;
    }
    if constexpr (mode == BuildMode::chosen) {
      // The stack with the node on top when its right subtree is to come.
      const auto [below, top] =
          choose(subtrees.right(), waiting, static_cast<Node *>(nullptr), node, waiting);
      node->rightPtr = below;
      if ((top == &end) & !subtrees.left()) {
        return false;
      }
      // Without a left subtree, the top node leaves the stack and its right
      // slot is next; otherwise the node's left slot is.
      const auto [stack, cleared, next] =
          choose(subtrees.left(), top, top->rightPtr, &end, top, &node->leftPtr, &top->rightPtr);
      waiting = stack;
      cleared->rightPtr = nullptr;
      slot = next;
      return true;
    } else {
      node->rightPtr = nullptr;
      if (subtrees.left()) {
        if (subtrees.right()) {
          node->rightPtr = waiting;
          waiting = node;
        }
        slot = &node->leftPtr;
        return true;
      }
      if (subtrees.right()) {
        slot = &node->rightPtr;
        return true;
      }
      return resumepending(waiting, slot, &end);
    }
  };

  for (;;) {
    changes = 0;
    for (int count = 0; count < buildsample; ++count) {
      if (!build(buildmode<BuildMode::sampled>{})) {
        return;
      }
    }
    // Choices win where more than one node in eight changes kind. Kinds
    // that alternate are as predictable as kinds that repeat.
    if (changes * 8 > buildsample) {
      for (int count = buildsample; count < buildspell; ++count) {
        if (!build(buildmode<BuildMode::chosen>{})) {
          return;
        }
      }
    } else {
      for (int count = buildsample; count < buildspell; ++count) {
        if (!build(buildmode<BuildMode::branched>{})) {
          return;
        }
      }
    }
  }
}
