#pragma once

#include "inorder_listing.hpp"
#include "reference_models.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The tests' tables of inputs and listings, the input buffer sizes every
// table goes through, and the inputs around the listing's batches.

// An input and the listing it must give.
struct ListingCase {
  const char *name;
  std::string input;
  std::string listing;
};

inline void PrintTo(const ListingCase &c, std::ostream *os) { *os << c.name; }

// An input, the node requests that fail, and the listing it must give.
struct FailureCase {
  const char *name;
  std::string input;
  FailureWindow window;
  std::string listing;
};

inline void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

// Input buffer sizes that put the refill boundary inside tokens of every
// kind (2, 3 and 5 bytes of input at a time), and the usual size.
inline constexpr std::size_t inputbuffers[] = {2, 3, 5, 4096};

// Expects the case's listing from `run(input, buffer)` through every input
// buffer size.
template <class Run> void expectrunlisting(const ListingCase &c, Run run) {
  for (const std::size_t buffer : inputbuffers) {
    EXPECT_EQ(run(c.input, buffer), c.listing) << c.name << ", buffer " << buffer;
  }
}

// Expects the case's listing from `model(input)`.
template <class Model> void expectmodellisting(const ListingCase &c, Model model) {
  EXPECT_EQ(model(c.input), c.listing) << c.name;
}

// Expects every case's listing from `model(input)` and from
// `run(input, buffer)` through every input buffer size.
template <class Run, class Model>
void expectlistings(const std::vector<ListingCase> &cases, Run run, Model model) {
  for (const ListingCase &c : cases) {
    expectmodellisting(c, model);
    expectrunlisting(c, run);
  }
}

// Node counts just below, at and just above one and two of the listing's
// batches.
inline constexpr std::ptrdiff_t aroundbatches[] = {listingbatch - 1, listingbatch,
                                                   listingbatch + 1, 2 * listingbatch - 1,
                                                   2 * listingbatch, 2 * listingbatch + 1};

// The bytes beside the digits: '/' below '0', and ':' to '?' above '9'.
inline constexpr std::string_view neardigits = "/:;<=>?";
