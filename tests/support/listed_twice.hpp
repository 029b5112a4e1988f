#pragma once

#include "failure_sweep.hpp"
#include "in_process.hpp"
#include "listing_case.hpp"
#include "reference_models.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Expects every case, run in process by `steps` (which builds the tree,
// lists it twice and checks its nodes), to give the model's output with the
// listing twice, for every sample failure window and block size: first what
// the model gives, messages and listing, then the listing again. `message`
// is what reading writes for each node it gives up, or empty.
template <class Node, class Model, class Steps>
void expectlistedtwice(const std::vector<ListingCase> &cases, Model model, std::string_view message,
                       Steps steps) {
  for (const ListingCase &c : cases) {
    foreachsetting([&](FailureWindow window, std::size_t blocknodes) {
      const std::string once = model(c.input, window);
      std::size_t messages = 0;
      while (!message.empty() && once.compare(messages, message.size(), message) == 0) {
        messages += message.size();
      }
      const std::string twice = runinprocess<Node>(c.input, 4096, window, blocknodes, steps);
      EXPECT_EQ(twice, once + once.substr(messages))
          << c.name << " failing " << window.failfrom << ".." << window.failuntil << ", blocks of "
          << blocknodes;
    });
  }
}
