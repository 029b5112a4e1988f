#pragma once

#include "block_sizes.hpp"
#include "reference_models.hpp"
#include "same_text.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A few failure windows: none, one request, two, and all from the fourth on.
inline const std::vector<FailureWindow> samplewindows = {
    FailureWindow{}, FailureWindow{1, 2}, FailureWindow{2, 4}, FailureWindow{3, SIZE_MAX}};

// Calls `check(window, blocknodes)` for every sample window and block size.
template <class Check> void foreachsetting(Check check) {
  for (const std::size_t blocknodes : blocksizes) {
    for (const FailureWindow window : samplewindows) {
      check(window, blocknodes);
    }
  }
}

// Expects `run(input, inputbuffer, window, blocknodes)`, through an input
// buffer of the usual size and with no allocation failing, to give what
// `model(input, window)` gives for an empty window, for every block size.
template <class Run, class Model>
void expectmodelforblocksizes(const std::string &input, Run run, Model model) {
  const std::string expected = model(input, FailureWindow{});
  for (const std::size_t blocknodes : blocksizes) {
    EXPECT_PRED_FORMAT2(sametext, run(input, 4096, {}, blocknodes), expected)
        << "blocks of " << blocknodes;
  }
}

// Expects `run(input, inputbuffer, window, blocknodes)`, through an input
// buffer of the usual size, to give what `model(input, window)` gives for
// every input and block size, with the allocation at each of `positions`
// (counting from 0) failing alone and failing together with all after it.
template <class Run, class Model>
void expectmodelatfailures(const std::vector<std::string> &inputs,
                           const std::vector<std::size_t> &positions, Run run, Model model) {
  for (const std::string &input : inputs) {
    for (const std::size_t at : positions) {
      for (const FailureWindow window : {FailureWindow{at, at + 1}, FailureWindow{at, SIZE_MAX}}) {
        const std::string expected = model(input, window);
        for (const std::size_t blocknodes : blocksizes) {
          EXPECT_EQ(run(input, 4096, window, blocknodes), expected)
              << input.substr(0, 40) << " failing " << window.failfrom << ".." << window.failuntil
              << ", blocks of " << blocknodes;
        }
      }
    }
  }
}

// The same for each of the first `positions` allocations.
template <class Run, class Model>
void expectmodelateveryfailure(const std::vector<std::string> &inputs, std::size_t positions,
                               Run run, Model model) {
  std::vector<std::size_t> all(positions);
  for (std::size_t at = 0; at < positions; ++at) {
    all[at] = at;
  }
  expectmodelatfailures(inputs, all, run, model);
}
