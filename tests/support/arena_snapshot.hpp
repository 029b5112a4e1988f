#pragma once

#include "preorder_arena.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

// A copy of every node the arena handed out, in order, to compare the tree
// before and after a pass.
template <class Node> std::vector<Node> snapshot(const PreorderArena<Node> &arena) {
  std::vector<Node> nodes;
  arena.forruns(
      [&nodes](const Node *begin, const Node *end) { nodes.insert(nodes.end(), begin, end); });
  return nodes;
}

// Expects `after` to hold the nodes of `before` with the same links and the
// same `fields(node)`.
template <class Node, class Fields>
void expectsamenodes(const std::vector<Node> &before, const std::vector<Node> &after,
                     Fields fields) {
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].leftPtr, before[i].leftPtr) << "node " << i;
    EXPECT_EQ(after[i].rightPtr, before[i].rightPtr) << "node " << i;
    EXPECT_EQ(fields(after[i]), fields(before[i])) << "node " << i;
  }
}
