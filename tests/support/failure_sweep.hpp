#pragma once

#include "reference_models.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Expects `run(input, window)` to give what `model(input, window)` gives for
// every input, with each of the first `positions` allocations failing alone
// and failing together with all after it.
template <class Run, class Model>
void expectmodelateveryfailure(const std::vector<std::string> &inputs, std::size_t positions,
                               Run run, Model model) {
  for (const std::string &input : inputs) {
    for (std::size_t at = 0; at < positions; ++at) {
      for (const FailureWindow window : {FailureWindow{at, at + 1}, FailureWindow{at, SIZE_MAX}}) {
        EXPECT_EQ(run(input, window), model(input, window))
            << input << " failing " << window.failfrom << ".." << window.failuntil;
      }
    }
  }
}
