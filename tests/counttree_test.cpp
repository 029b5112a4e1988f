#include "arena_snapshot.hpp"
#include "failure_sweep.hpp"
#include "in_process.hpp"
#include "listing_case.hpp"
#include "new2.hpp"
#include "reference_models.hpp"
#include "run_counttree.hpp"

#include "same_text.hpp"
#include "tree_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

const std::vector<ListingCase> cases = {
    {"in_order_listing", "2 10 0 5 1 7 0 3", "0 5\n2 10\n0 3\n1 7\n"},
    {"other_count_reads_no_children_and_is_not_listed", "2 1 3 9 0 4", "2 1\n0 4\n"},
    {"empty_input_is_one_leaf", "", "0 0\n"},
    {"single_child_lists_first", "1 8 0 9", "0 9\n1 8\n"},
    {"negative_count_is_not_listed", "2 1 -1 5 0 6", "2 1\n0 6\n"},
    {"huge_count_saturates_and_is_not_listed", "2 1 4294967297 5 0 6", "2 1\n0 6\n"},
    {"input_ending_inside_the_tree", "2 1 1 2", "0 0\n1 2\n2 1\n0 0\n"},
    {"word_for_a_count_stops_reading", "2 1 0 5 x 0 4", "0 5\n2 1\n0 0\n"},
    {"word_for_a_value_stops_reading", "2 1 0 x 0 4", "0 0\n2 1\n0 0\n"},
    {"lone_minus_stops_reading", "2 1 - 5", "0 0\n2 1\n0 0\n"},
    {"signed_numbers", "2 +1 +0 -3 -0 4", "0 -3\n2 1\n0 4\n"},
    {"values_at_the_limits", "2 2147483647 0 -2147483648 0 -2147483647",
     "0 -2147483648\n2 2147483647\n0 -2147483647\n"},
    {"values_beyond_the_limits_saturate", "2 99999999999 0 -99999999999 0 2147483648",
     "0 -2147483648\n2 2147483647\n0 2147483647\n"},
    {"seven_to_nine_digit_values", "2 1234567 0 12345678 0 123456789",
     "0 12345678\n2 1234567\n0 123456789\n"},
    {"values_around_a_million_keep_their_zeros",
     "2 100005 2 1000 0 10 0 -100 2 -999999 0 1000000 0 909090",
     "0 10\n2 1000\n0 -100\n2 100005\n0 1000000\n2 -999999\n0 909090\n"},
    {"nine_and_ten_digit_values_keep_their_zeros", "2 1000000005 0 -200000000 0 100000000",
     "0 -200000000\n2 1000000005\n0 100000000\n"},
    {"signed_values_of_every_short_length", "2 -1234567 2 -123456 0 +12345 0 -1 0 -12",
     "0 12345\n2 -123456\n0 -1\n2 -1234567\n0 -12\n"},
    {"ten_digit_values_saturate", "2 -2147483649 0 -9999999999 0 4294967296",
     "0 -2147483648\n2 -2147483648\n0 2147483647\n"},
    {"any_white_space_separates", "2\n10\r\n0\t5 1\v7\f0 3\r\n", "0 5\n2 10\n0 3\n1 7\n"},
    {"input_after_the_tree_is_left_unread", "0 1 0 2", "0 1\n"},
    {"nodes_on_lines_of_their_own", "2 5\n1 -7\n0 3\n2 9\n0 -\n",
     "0 3\n1 -7\n2 5\n0 0\n2 9\n0 0\n"},
    {"lines_that_do_not_start_with_a_single_digit", "2 5\n12 6\n\n1 x\n", "2 5\n0 0\n1 0\n"},
    {"counts_outside_the_listed_range", "2 1 5 9 2 3 -2 4 0 5", "2 1\n2 3\n0 5\n"},
    {"glued_count_and_word", "2 1 5x1 0 4", "2 1\n0 0\n"},
    {"glued_single_child_count_and_word", "2 1 1x5 0 4", "0 0\n1 0\n2 1\n0 0\n"},
    {"input_ending_after_leading_white_space", " 2 1 1 2", "0 0\n1 2\n2 1\n0 0\n"},
    {"word_at_a_line_start", "2 1\nq 5", "0 0\n2 1\n0 0\n"},
    {"byte_order_mark_stops_reading",
     "\xef\xbb\xbf"
     "2 10 0 5 0 3",
     "0 0\n"},
    {"control_bytes_after_the_layout_changed", "2 2 2 2\f 7 \f \x01\x07", "2 2\n0 0\n2 2\n0 0\n"},
};

class CounttreeCase : public testing::TestWithParam<ListingCase> {};

TEST_P(CounttreeCase, ListsAsTheRulesSayForEveryBufferSize) {
  for (const std::size_t buffer : inputbuffers) {
    EXPECT_EQ(runcounttree(GetParam().input, buffer), GetParam().listing) << "buffer " << buffer;
  }
}

TEST_P(CounttreeCase, ModelAgrees) {
  EXPECT_EQ(modelcounttree(GetParam().input), GetParam().listing);
}

INSTANTIATE_TEST_SUITE_P(Inputs, CounttreeCase, testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

// The bytes beside the digits, '/' below '0' and ':' to '?' above '9', are no
// digits wherever they stand: glued to a number they end it, alone they are
// no number and stop the reading.
class CounttreeNearDigit : public testing::TestWithParam<char> {};

TEST_P(CounttreeNearDigit, EndsANumberAndIsNoNumber) {
  const std::string c(1, GetParam());
  const std::vector<ListingCase> near = {
      {"after_a_count_at_a_line_start", "2 1\n0" + c + " 5", "0 0\n2 1\n0 0\n"},
      {"after_a_value_at_a_line_start", "2 1\n0 5" + c + " 0 7", "0 5\n2 1\n0 0\n"},
      {"after_a_count_glued_to_its_value", "1 7\n2" + c + "0 3", "0 0\n2 0\n0 0\n1 7\n"},
      {"alone_as_a_count", "2 1 " + c + " 0 7", "0 0\n2 1\n0 0\n"},
      {"alone_as_a_count_at_a_line_start", "2 1\n" + c + " 5", "0 0\n2 1\n0 0\n"},
      {"alone_as_a_value", "2 1 0 " + c + " 0 7", "0 0\n2 1\n0 0\n"},
      {"after_seven_digits", "2 1234567" + c + " 0 1", "0 0\n2 1234567\n0 0\n"},
      {"after_nine_digits", "2 -123456789" + c + " 0 1", "0 0\n2 -123456789\n0 0\n"},
  };
  expectlistings(
      near, [](std::string_view input, std::size_t buffer) { return runcounttree(input, buffer); },
      [](std::string_view input) { return modelcounttree(input); });
}

INSTANTIATE_TEST_SUITE_P(Bytes, CounttreeNearDigit, testing::ValuesIn(neardigits),
                         [](const auto &info) { return std::to_string(info.param); });

// A counted node's line for treetext() and stretchytreetext(), with values
// of both signs and of several lengths.
std::string countedline(bool left, bool right, std::size_t i) {
  const auto value = static_cast<long long>(i) * (i % 3 == 0 ? -7919 : 104729);
  return std::string(right ? "2 " : left ? "1 " : "0 ") + std::to_string(value) + "\n";
}

// The listing asks whether output still goes out once a batch of nodes;
// trees just shorter and longer than one or two batches list whole.
TEST(CounttreeListing, TreesAroundBatchBoundariesListWhole) {
  for (const std::ptrdiff_t nodes : aroundbatches) {
    const std::string input = treetext(static_cast<std::size_t>(nodes), true, countedline);
    EXPECT_PRED_FORMAT2(sametext, runcounttree(input), modelcounttree(input)) << nodes << " nodes";
  }
}

// Numbers of every length up to eleven digits, with and without a sign, and
// the range's ends and one past them, ending at every offset of the input
// buffer's fill: each is read whole, saturated, and written as read.
TEST(CounttreeNumbers, EveryLengthAtEveryOffsetOfTheBuffer) {
  std::vector<std::string> numbers = {"2147483647",  "2147483648", "-2147483648",   "-2147483649",
                                      "+2147483647", "-0",         "0000000000042", "-00000000009"};
  const std::string digits = "98765432101";
  for (std::size_t length = 1; length <= digits.size(); ++length) {
    for (const char *sign : {"", "+", "-"}) {
      numbers.push_back(sign + digits.substr(0, length));
    }
  }
  constexpr std::size_t fill = 16; // input bytes per read
  for (const std::string &number : numbers) {
    const long long value = std::clamp(std::stoll(number), static_cast<long long>(INT32_MIN),
                                       static_cast<long long>(INT32_MAX));
    const std::string listing = "0 " + std::to_string(value) + "\n1 5\n";
    for (std::size_t lead = 0; lead < fill; ++lead) {
      const std::string input = std::string(lead, ' ') + "1 5\n0 " + number + "\n";
      EXPECT_EQ(runcounttree(input, fill), listing) << number << " after " << lead << " blanks";
    }
    EXPECT_EQ(modelcounttree("1 5\n0 " + number), listing) << number;
  }
}

// The builder handles regular and irregular stretches of a tree each in its
// own way; a tree with both, and allocations failing in each, is built as
// the model builds it.
std::string countedstretchytree() { return stretchytreetext(true, countedline); }

TEST(CounttreeBuild, RegularAndIrregularStretchesMatchTheModel) {
  expectmodelforblocksizes(countedstretchytree(), runcounttree, modelcounttree);
}

TEST(CounttreeAllocationFailure, FailuresInRegularAndIrregularStretchesMatchTheModel) {
  expectmodelatfailures({countedstretchytree()}, stretchyfailures, runcounttree, modelcounttree);
}

TEST(CounttreeAllocationFailure, FailedLeftChildPassesItsNumbersToTheRightSubtree) {
  EXPECT_EQ(runcounttree("2 10 0 5 1 7 0 3", 4096, {1, 2}), "2 10\n0 5\n");
}

TEST(CounttreeAllocationFailure, FailedRootLeavesAnEmptyListing) {
  EXPECT_EQ(runcounttree("2 10 0 5 1 7 0 3", 4096, {0, SIZE_MAX}), "");
}

TEST(CounttreeAllocationFailure, EveryPositionMatchesTheModel) {
  const std::vector<std::string> inputs = {
      "2 10 0 5 1 7 0 3",
      "2 1 3 9 0 4",
      "2 1 2 2 1 3 0 4 0 5 1 6 2 7 0 8 0 9",
      "2 1 1 2",
  };
  expectmodelateveryfailure(inputs, 12, runcounttree, modelcounttree);
}

// The listing threads nodes through their links while it runs and sets every
// link back: listing twice gives the same text, and the nodes end as built.
TEST(CounttreeListing, LeavesTheTreeAsBuilt) {
  for (const ListingCase &c : cases) {
    foreachsetting([&c](FailureWindow window, std::size_t blocknodes) {
      const std::string once = modelcounttree(c.input, window);
      const std::string twice = runinprocess<TREE>(
          c.input, 4096, window, blocknodes,
          [](TREEPTR *Alb, Scanner &in, PreorderArena<TREE> &arena, Writer &out) {
            creaalbero(Alb, in, arena);
            const std::vector<TREE> built = snapshot(arena);
            printalbero(*Alb, arena, out);
            printalbero(*Alb, arena, out);
            expectsamenodes(built, snapshot(arena),
                            [](const TREE &node) { return std::tuple(node.nfigli, node.val); });
          });
      EXPECT_EQ(twice, once + once) << c.name << " failing " << window.failfrom << ".."
                                    << window.failuntil << ", blocks of " << blocknodes;
    });
  }
}

constexpr int depth = 1'000'000;

TEST(CounttreeDeep, SingleChildChain) {
  std::string input;
  std::string listing = "0 -1\n";
  for (int i = 0; i < depth; ++i) {
    input += "1 " + std::to_string(i) + "\n";
  }
  input += "0 -1";
  for (int i = depth - 1; i >= 0; --i) {
    listing += "1 " + std::to_string(i) + "\n";
  }
  EXPECT_PRED_FORMAT2(sametext, runcounttree(input), listing);
}

TEST(CounttreeDeep, DeepOnTheRight) {
  std::string input;
  std::string listing;
  for (int i = 0; i < depth; ++i) {
    input += "2 " + std::to_string(i) + " 0 7\n";
    listing += "0 7\n2 " + std::to_string(i) + "\n";
  }
  input += "0 -1";
  listing += "0 -1\n";
  EXPECT_PRED_FORMAT2(sametext, runcounttree(input), listing);
}

TEST(CounttreeDeep, DeepOnTheLeftWithRightLeaves) {
  std::string input;
  std::string listing = "0 -1\n";
  for (int i = 0; i < depth; ++i) {
    input += "2 " + std::to_string(i) + "\n";
  }
  input += "0 -1";
  for (int i = depth - 1; i >= 0; --i) {
    input += " 0 7";
    listing += "2 " + std::to_string(i) + "\n0 7\n";
  }
  EXPECT_PRED_FORMAT2(sametext, runcounttree(input), listing);
}

} // namespace
