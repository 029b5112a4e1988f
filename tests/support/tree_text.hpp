#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

// The pre-order text of a tree of `nodes` nodes (at least one) whose shape
// is drawn at random, the same on every run: `text(left, right, i)` gives the
// tokens of the i-th node met, which has a left subtree when `left` and a
// right one when `right`. With `rightneedsleft`, no node has a right subtree
// without a left one, as counted trees have it.
template <class Text> std::string treetext(std::size_t nodes, bool rightneedsleft, Text text) {
  std::mt19937 random(nodes);
  std::string out;
  std::vector<std::size_t> pending{nodes};
  for (std::size_t i = 0; !pending.empty(); ++i) {
    const std::size_t below = pending.back() - 1;
    pending.pop_back();
    std::size_t left =
        below == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, below)(random);
    if (rightneedsleft && left == 0) {
      left = below;
    }
    const std::size_t right = below - left;
    out += text(left > 0, right > 0, i);
    if (right > 0) {
      pending.push_back(right);
    }
    if (left > 0) {
      pending.push_back(left);
    }
  }
  return out;
}
