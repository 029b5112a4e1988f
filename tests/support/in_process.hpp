#pragma once

#include "input_scanner.hpp"
#include "node_arena.hpp"
#include "output_writer.hpp"
#include "reference_models.hpp"

#include <string>
#include <string_view>
#include <vector>

// Runs `steps(root slot, scanner, arena, writer)` on `input` read through a
// buffer of `inputbuffer` bytes, with the allocations of `window` failing and
// at most `blocknodes` nodes to an arena block, and returns what was written.
template <class Node, class Steps>
std::string runinprocess(std::string_view input, std::size_t inputbuffer, FailureWindow window,
                         std::size_t blocknodes, Steps steps) {
  std::vector<char> inbytes(inputbuffer);
  Scanner in(inbytes, input);
  std::vector<char> outbytes(64);
  std::string out;
  Writer writer(outbytes, out);
  NodeArena<Node> arena(window.failfrom, window.failuntil, blocknodes);
  Node *root = nullptr;
  steps(&root, in, arena, writer);
  writer.flush();
  return out;
}
