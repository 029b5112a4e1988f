#pragma once

#include "node_arena.hpp"

#include <cstddef>
#include <cstring>
#include <vector>

// A copy of every node the arena handed out, in order, to compare the tree
// before and after a pass.
template <class Node> std::vector<Node> snapshot(const NodeArena<Node> &arena) {
  std::vector<Node> nodes;
  arena.forruns(
      [&nodes](const Node *begin, const Node *end) { nodes.insert(nodes.end(), begin, end); });
  return nodes;
}
