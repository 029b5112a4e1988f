// What both programs do alike, checked for the program this test program is
// built for against its tables and its model: every input of its table
// through input buffers of every size, the bytes beside the digits in every
// token position, trees around the listing's batches and the builder's
// stretches, and allocations failing at every position of small trees.
#include "failure_sweep.hpp"
#include "listing_case.hpp"
#include "same_text.hpp"
#include "tested_program.hpp"
#include "tree_text.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace {

class Table : public testing::TestWithParam<ListingCase> {};

TEST_P(Table, ListsAsTheRulesSayForEveryBufferSize) {
  expectrunlisting(GetParam(), [](std::string_view input, std::size_t buffer) {
    return tested().run(input, buffer);
  });
}

TEST_P(Table, ModelAgrees) {
  expectmodellisting(GetParam(), [](std::string_view input) { return tested().model(input); });
}

INSTANTIATE_TEST_SUITE_P(Inputs, Table, testing::ValuesIn(tested().cases),
                         [](const auto &info) { return std::string(info.param.name); });

class NearDigit : public testing::TestWithParam<char> {};

TEST_P(NearDigit, EndsANumberAndIsNoNumber) {
  expectlistings(
      tested().neardigitcases(GetParam()),
      [](std::string_view input, std::size_t buffer) { return tested().run(input, buffer); },
      [](std::string_view input) { return tested().model(input); });
}

INSTANTIATE_TEST_SUITE_P(Bytes, NearDigit, testing::ValuesIn(neardigits),
                         [](const auto &info) { return std::to_string(info.param); });

std::string line(bool left, bool right, std::size_t i) { return tested().line(left, right, i); }

// The listing asks whether output still goes out once a batch of nodes;
// trees just shorter and longer than one or two batches list whole.
TEST(Listing, TreesAroundBatchBoundariesListWhole) {
  for (const std::ptrdiff_t nodes : aroundbatches) {
    const std::string input =
        treetext(static_cast<std::size_t>(nodes), tested().rightneedsleft, line);
    EXPECT_PRED_FORMAT2(sametext, tested().run(input), tested().model(input)) << nodes << " nodes";
  }
}

// The builder handles regular and irregular stretches of a tree each in its
// own way; a tree with both, and allocations failing in each, is built as
// the model builds it.
TEST(Build, RegularAndIrregularStretchesMatchTheModel) {
  expectmodelforblocksizes(stretchytreetext(tested().rightneedsleft, line), tested().runner,
                           tested().modeller);
}

TEST(AllocationFailure, FailuresInRegularAndIrregularStretchesMatchTheModel) {
  expectmodelatfailures({stretchytreetext(tested().rightneedsleft, line)}, stretchyfailures,
                        tested().runner, tested().modeller);
}

class Failure : public testing::TestWithParam<FailureCase> {};

TEST_P(Failure, ListsAsTheRulesSay) {
  const FailureCase &c = GetParam();
  EXPECT_EQ(tested().run(c.input, 4096, c.window), c.listing);
  EXPECT_EQ(tested().model(c.input, c.window), c.listing);
}

INSTANTIATE_TEST_SUITE_P(Windows, Failure, testing::ValuesIn(tested().failurecases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AllocationFailure, EveryPositionMatchesTheModel) {
  expectmodelateveryfailure(tested().failureinputs, 12, tested().runner, tested().modeller);
}

} // namespace
