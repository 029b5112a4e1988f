// The tables of counttree for the tests that hold for both programs.
#include "run_counttree.hpp"
#include "tested_program.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Each case is a name, the input and the expected listing. In the first, root 10 has the leaf 5 on
// its left and node 7 on its right; 7 has count 1, so its child 3 is a left child and is listed
// before it. Once reading has stopped, every further number is 0, so each child still due becomes
// a leaf "0 0": "2 1 1 2" ends after node 2, whose child and the root's right child are then both
// "0 0". A node with another count, such as 3 or -1, has its value read but gets no children and
// no line.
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

// The bytes beside the digits are no digits wherever they stand: glued to a
// number they end it, alone they are no number and stop the reading.
std::vector<ListingCase> neardigitcases(char near) {
  // A string rather than the bare char, because adding a char to a literal would move the pointer
  // instead of joining text.
  const std::string c(1, near);
  // Digits before the byte still count, and everything after it reads as 0. In "1 7\n2" + c + "0
  // 3" the child keeps its count 2 but gets the value 0, so two leaves "0 0" surround "2 0" and
  // the root "1 7" comes last. In "0 5" + c + " 0 7" the 5 is kept, and only the root's right
  // child is lost to "0 0".
  return {
      {"after_a_count_at_a_line_start", "2 1\n0" + c + " 5", "0 0\n2 1\n0 0\n"},
      {"after_a_value_at_a_line_start", "2 1\n0 5" + c + " 0 7", "0 5\n2 1\n0 0\n"},
      {"after_a_count_glued_to_its_value", "1 7\n2" + c + "0 3", "0 0\n2 0\n0 0\n1 7\n"},
      {"alone_as_a_count", "2 1 " + c + " 0 7", "0 0\n2 1\n0 0\n"},
      {"alone_as_a_count_at_a_line_start", "2 1\n" + c + " 5", "0 0\n2 1\n0 0\n"},
      {"alone_as_a_value", "2 1 0 " + c + " 0 7", "0 0\n2 1\n0 0\n"},
      {"after_seven_digits", "2 1234567" + c + " 0 1", "0 0\n2 1234567\n0 0\n"},
      {"after_nine_digits", "2 -123456789" + c + " 0 1", "0 0\n2 -123456789\n0 0\n"},
  };
}

} // namespace

// Built on the first call and shared by later ones. The entries are matched by position, so their
// order must follow the members of TestedProgram.
const TestedProgram &tested() {
  // The failure cases at the end give a half-open window of allocations, counted from 0. With {1,
  // 2} only the second allocation fails, the root's left child; its numbers are not consumed, so
  // "0 5" becomes the right child and "1 7 0 3" stays unread. With {0, SIZE_MAX} the root itself
  // fails and nothing is listed.
  static const TestedProgram program = {
      "counttree",
      runcounttree,
      modelcounttree,
      true,
      // Values of both signs and of several lengths.
      [](bool left, bool right, std::size_t i) {
        // The cast to a signed type comes first, since an unsigned `i` times -7919 would wrap to a
        // huge positive number. Indexes 0 to 3 give 0, 104729, 209458 and -23757.
        const auto value = static_cast<long long>(i) * (i % 3 == 0 ? -7919 : 104729);
        // A count cannot express a right child alone: 2 stands for both children and 1 for a left
        // one. `right` is therefore tested first and gives 2 whatever `left` is, and the reader
        // then takes the next numbers as the left subtree.
        return std::vector<std::string>{right ? "2" : left ? "1" : "0", std::to_string(value)};
      },
      cases,
      neardigitcases,
      {
          "2 10 0 5 1 7 0 3",
          "2 1 3 9 0 4",
          "2 1 2 2 1 3 0 4 0 5 1 6 2 7 0 8 0 9",
          "2 1 1 2",
      },
      {
          {"failed_left_child_passes_its_numbers_to_the_right_subtree",
           "2 10 0 5 1 7 0 3",
           {1, 2},
           "2 10\n0 5\n"},
          {"failed_root_leaves_an_empty_listing", "2 10 0 5 1 7 0 3", {0, SIZE_MAX}, ""},
      },
  };
  return program;
}
