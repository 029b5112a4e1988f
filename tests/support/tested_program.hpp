#pragma once

#include "listing_case.hpp"
#include "reference_models.hpp"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What the tests that hold for both programs need of the one a test program
// is built for (the programs' node records share their names, so a test
// program links one of them): its in-process runner and its model, the
// tokens of a node, and its tables.
struct TestedProgram {
  const char *name;
  std::string (*runner)(std::string_view input, std::size_t inputbuffer, FailureWindow window,
                        std::size_t blocknodes);
  std::string (*modeller)(std::string_view input, FailureWindow window);
  // No node has a right subtree without a left one.
  bool rightneedsleft;
  // The tokens of the i-th node met, with a left subtree when `left` and a
  // right one when `right`.
  std::vector<std::string> (*tokens)(bool left, bool right, std::size_t i);
  // Inputs and the listings that the rules give.
  std::vector<ListingCase> cases;
  // Inputs with `c`, a byte beside the digits, in every token position.
  std::vector<ListingCase> (*neardigitcases)(char c);
  // Small trees, each allocation of which is made to fail in turn.
  std::vector<std::string> failureinputs;
  // Failures and the listings that the rules give.
  std::vector<FailureCase> failurecases;

  std::string run(std::string_view input, std::size_t inputbuffer = 4096, FailureWindow window = {},
                  std::size_t blocknodes = SIZE_MAX) const {
    return runner(input, inputbuffer, window, blocknodes);
  }
  std::string model(std::string_view input, FailureWindow window = {}) const {
    return modeller(input, window);
  }
  // A node's tokens as a line, one blank between them.
  std::string line(bool left, bool right, std::size_t i) const {
    std::string text;
    for (const std::string &token : tokens(left, right, i)) {
      text += text.empty() ? "" : " ";
      text += token;
    }
    return text + "\n";
  }
};

inline void PrintTo(const TestedProgram &program, std::ostream *os) { *os << program.name; }

// The program this test program is built for.
const TestedProgram &tested();
