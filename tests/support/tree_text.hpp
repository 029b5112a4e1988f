#pragma once

#include "preorder_builder.hpp"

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

// The pre-order text of a tree whose shape is regular, then irregular, then
// regular again, each part a few of the spells that the builder handles
// alike long: a root whose left subtree is a chain of `stretchypart` nodes
// with a left child each, ending in a tree of as many nodes drawn as
// treetext() draws them, and whose right subtree is such a chain ending in a
// leaf.
inline constexpr std::size_t stretchypart = std::size_t{3} * buildspell;

template <class Text> std::string stretchytreetext(bool rightneedsleft, Text text) {
  std::size_t i = 0;
  std::string out = text(true, true, i++);
  for (std::size_t k = 0; k < stretchypart; ++k) {
    out += text(true, false, i++);
  }
  out += treetext(stretchypart, rightneedsleft, [&text, &i](bool left, bool right, std::size_t) {
    return text(left, right, i++);
  });
  for (std::size_t k = 0; k < stretchypart; ++k) {
    out += text(true, false, i++);
  }
  return out + text(false, false, i);
}

// Allocations of such a tree to fail: near the start and the end of every
// part, and inside each.
inline const std::vector<std::size_t> stretchyfailures = {
    0,
    1,
    40,
    stretchypart / 2,
    stretchypart,
    stretchypart + 1,
    stretchypart + 40,
    stretchypart * 3 / 2 + 7,
    2 * stretchypart,
    2 * stretchypart + 1,
    stretchypart * 5 / 2,
    3 * stretchypart + 1,
};
