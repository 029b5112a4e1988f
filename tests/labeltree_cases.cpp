// The tables of labeltree for the tests that hold for both programs.
#include "run_labeltree.hpp"
#include "tested_program.hpp"

#include <string>
#include <vector>

namespace {

// A node keeps at most 49 bytes of a label, so cases append text to this one and expect it
// dropped. It must stay above cases, which reads it while being built: objects in one file are
// constructed in order of definition.
const std::string label49(49, 'q');

// Each entry is a name, an input and its listing. A node reads left flag, right flag and label; a
// flag other than 0 asks for a child, and a word met in place of a number leaves the flag 0 and
// stays for the label. The listing gives the flags going down and the label between the two
// subtrees. A label is reversed when the node has both children and at least one child's flag sum
// is even: in two_odd_counts_keep_the_label both sums are 1 and xy stays, while
// counts_two_and_one_reverse has 2 and 1 and turns ab into ba.
const std::vector<ListingCase> cases = {
    {"both_children_with_even_counts_reverse", "1 1 abc 1 1 de 0 0 f 0 0 g 0 0 h",
     "1 1\n1 1\n0 0\nf\ned\n0 0\ng\ncba\n0 0\nh\n"},
    {"two_leaves_reverse_the_root", "1 1 root 0 0 a 0 0 b", "1 1\n0 0\na\ntoor\n0 0\nb\n"},
    {"two_odd_counts_keep_the_label", "1 1 xy 1 0 p 0 0 a 0 1 r 0 0 b",
     "1 1\n1 0\n0 0\na\np\nxy\n0 1\nr\n0 0\nb\n"},
    {"counts_two_and_one_reverse", "1 1 ab 1 1 c 0 0 d 0 0 e 1 0 f 0 0 g",
     "1 1\n1 1\n0 0\nd\nc\n0 0\ne\nba\n1 0\n0 0\ng\nf\n"},
    {"one_child_keeps_the_label", "1 0 ab 0 0 c 0 1 de 0 0 f", "1 0\n0 0\nc\nab\n"},
    {"right_child_only", "0 1 ab 0 0 c", "0 1\nab\n0 0\nc\n"},
    {"empty_input_is_one_empty_leaf", "", "0 0\n\n"},
    {"white_space_only_is_one_empty_leaf", " \n\t ", "0 0\n\n"},
    {"input_ending_inside_the_tree", "1 1 top 1 0 mid", "1 1\n1 0\n0 0\n\nmid\npot\n0 0\n\n"},
    {"flags_two_and_zero", "2 0 two 0 0 kid", "2 0\n0 0\nkid\ntwo\n"},
    {"flags_minus_one_and_zero", "-1 0 neg 0 0 kid", "-1 0\n0 0\nkid\nneg\n"},
    {"word_for_the_left_flag_is_the_label", "1 1 ab x 0 0 cd", "1 1\n0 0\nx\nba\n0 0\ncd\n"},
    {"word_for_the_right_flag_is_the_label", "1 1 ab 1 q 0 0 z 0 0 w",
     "1 1\n1 0\n0 0\nz\nq\nba\n0 0\nw\n"},
    {"lone_minus_is_not_swallowed", "1 1 ab - 0 0 w", "1 1\n0 0\n-\nba\n0 0\nw\n"},
    {"minus_word_is_a_label", "-x", "0 0\n-x\n"},
    {"lone_plus_is_a_label", "+ 1", "0 0\n+\n"},
    {"signed_flags", "+1 -0 p 0 0 c", "1 0\n0 0\nc\np\n"},
    {"number_glued_to_a_word", "1 0x p 0 0 c", "1 0\n0 0\np\nx\n"},
    {"label_of_49_bytes_is_whole_and_reversed_whole",
     "1 1 " + std::string(48, 'q') + "p 0 0 a 0 0 b",
     "1 1\n0 0\na\n" + std::string("p") + std::string(48, 'q') + "\n0 0\nb\n"},
    {"longer_label_keeps_49_bytes", "0 0 " + label49 + "rest", "0 0\n" + label49 + "\n"},
    {"rest_of_a_long_label_is_not_a_token", "1 0 " + label49 + "1234 0 0 kid",
     "1 0\n0 0\nkid\n" + label49 + "\n"},
    {"any_white_space_separates", "1\r\n1\tabc\v1\f1 de\n0\n0\nf 0 0 g 0 0 h\r\n",
     "1 1\n1 1\n0 0\nf\ned\n0 0\ng\ncba\n0 0\nh\n"},
    {"reversal_is_by_bytes", "1 1 \xc3\xa9z 0 0 x 0 0 y", "1 1\n0 0\nx\nz\xa9\xc3\n0 0\ny\n"},
    {"high_bytes_are_label_bytes", "0 0 \x80\xff", "0 0\n\x80\xff\n"},
    {"control_bytes_are_label_bytes", "0 0 a\001\037b\177", "0 0\na\001\037b\177\n"},
    {"control_bytes_first_last_and_alone_in_labels", "1 1 \001a 0 0 \037 0 0 b\177\001",
     "1 1\n0 0\n\037\na\001\n0 0\nb\177\001\n"},
    {"byte_order_mark_starts_a_label",
     "\xef\xbb\xbf"
     "1 1 abc 0 0 d 0 0 e",
     "0 0\n\xef\xbb\xbf"
     "1\n"},
    {"high_byte_ends_a_number", "1 0\xc0x 0 0 y", "1 0\n0 0\ny\n\xc0x\n"},
    {"many_digit_flags", "1234567 00000000000000000001 a 0 0 b 0 0 c",
     "1234567 1\n0 0\nb\na\n0 0\nc\n"},
    {"nul_ends_the_label", std::string("1 0 ab\0cd 0 0 e", 15), "1 0\n0 0\ne\nab\n"},
    {"minus_one_count_is_odd", "1 1 keep -1 0 a 0 0 b 1 0 c 0 0 d",
     "1 1\n-1 0\n0 0\nb\na\nkeep\n1 0\n0 0\nd\nc\n"},
    {"one_and_minus_one_count_is_even", "1 1 rev 1 -1 a 0 0 b 0 0 c 1 0 x 0 0 y",
     "1 1\n1 -1\n0 0\nb\na\n0 0\nc\nver\n1 0\n0 0\ny\nx\n"},
    {"huge_flags_saturate_and_their_sum_keeps_its_parity",
     "1 1 pa 99999999999 1 l 0 0 a 0 0 b 0 0 r",
     "1 1\n2147483647 1\n0 0\na\nl\n0 0\nb\nap\n0 0\nr\n"},
    {"huge_negative_flag_saturates", "-99999999999 0 m 0 0 k", "-2147483648 0\n0 0\nk\nm\n"},
    {"input_after_the_tree_is_left_unread", "0 0 a 0 0 b", "0 0\na\n"},
    {"nodes_on_lines_of_their_own", "1 1 ab\n1 0 cd\n0 0 e\n0 1 f\n0 12 g\n",
     "1 1\n1 0\n0 0\ne\ncd\nab\n0 1\nf\n0 12\ng\n0 0\n\n"},
    {"lines_that_do_not_start_with_two_single_digits", "1 1 ab\n10 0 cd\n0 0 e\n1 1x f\n",
     "1 1\n10 0\n0 0\ne\ncd\nba\n1 1\n0 0\nf\nx\n0 0\n\n"},
    {"lines_with_a_digit_and_a_blank_out_of_place", "1 1 ab\n101 1 cd\n1 q z\n0 0 e\n1 0 f\n",
     "1 1\n101 1\n1 0\n0 0\nz\nq\ndc\n0 0\ne\nba\n1 0\n0 0\n\nf\n"},
    {"word_at_a_line_start", "1 1 ab\nq 1 x\n0 0 y", "1 1\n0 0\nq\nba\n1 0\n0 0\ny\nx\n"},
    {"three_digit_flags_between_blanks", "1 1 ab 101 0 x 0 0 y 0 0 z",
     "1 1\n101 0\n0 0\ny\nx\nba\n0 0\nz\n"},
    {"input_ending_after_leading_white_space", " 1 1 top\n1 0 mid",
     "1 1\n1 0\n0 0\n\nmid\npot\n0 0\n\n"},
    {"flag_sum_that_wraps_beside_an_odd_sibling", "1 1 pa 2147483647 1 l 0 0 a 0 0 b 1 0 r 0 0 s",
     "1 1\n2147483647 1\n0 0\na\nl\n0 0\nb\nap\n1 0\n0 0\ns\nr\n"},
};

// The bytes beside the digits are no digits wherever they stand: glued to a
// number they end it, alone they are no number and become a label.
std::vector<ListingCase> neardigitcases(char near) {
  // near must be no digit, sign or white space: a '-' before digits would belong to the number.
  // With ':' in after_a_first_digit, 1:0 sets the left flag to 1, the colon leaves the right flag
  // 0, and :0 becomes the label. That node's only child is the leaf x, and y goes to ab, whose
  // children's sums 1 and 0 make it ba.
  const std::string c(1, near);
  return {
      {"alone_at_a_line_start", "1 1 ab\n" + c + " 1 x\n0 0 y",
       "1 1\n0 0\n" + c + "\nba\n1 0\n0 0\ny\nx\n"},
      {"after_a_first_digit", "1 1 ab\n1" + c + "0 x\n0 0 y",
       "1 1\n1 0\n0 0\nx\n" + c + "0\nba\n0 0\ny\n"},
      {"after_a_second_digit", "1 1 ab\n1 0" + c + " x\n0 0 y",
       "1 1\n1 0\n0 0\nx\n" + c + "\nba\n0 0\ny\n"},
      {"after_seven_digits", "1234567" + c + " 0 w", "1234567 0\n0 0\nw\n" + c + "\n"},
      {"after_nine_digits", "-123456789" + c + " 0 w", "-123456789 0\n0 0\nw\n" + c + "\n"},
      {"before_digits", c + "1 1 w", "0 0\n" + c + "1\n"},
  };
}

} // namespace

// Built on the first call. Call it from a running test, not while another file's globals are being
// initialized, when cases may not exist yet. In the first failure entry the left child of abc gets
// no memory, so de, f and g go to the right child and h stays unread; abc, left with one child,
// keeps its label.
const TestedProgram &tested() {
  static const TestedProgram program = {
      "labeltree",
      runlabeltree,
      modellabeltree,
      false,
      [](bool left, bool right, std::size_t i) {
        // Tokens stand in reading order: true, false and 7 give 1, 0 and n7. The leading letter
        // keeps the label from being read as a flag and makes every reversal visible, as n7
        // becomes 7n.
        return std::vector<std::string>{left ? "1" : "0", right ? "1" : "0",
                                        std::string("n").append(std::to_string(i))};
      },
      cases,
      neardigitcases,
      {
          "1 1 abc 1 1 de 0 0 f 0 0 g 0 0 h",
          "1 1 xy 1 0 p 0 0 a 0 1 r 0 0 b",
          "1 1 top 1 0 mid",
          "-1 1 ab 1 -1 cd 0 0 e 0 0 f 2 0 gh 0 0 i",
      },
      {
          {"failed_left_child_passes_its_tokens_to_the_right_subtree",
           "1 1 abc 1 1 de 0 0 f 0 0 g 0 0 h",
           {1, 2},
           "niente memoria\n1 1\nabc\n1 1\n0 0\nf\ned\n0 0\ng\n"},
          {"failed_root_leaves_an_empty_tree", "1 1 abc 0 0 a 0 0 b", {0, 1}, "niente memoria\n"},
      },
  };
  return program;
}
