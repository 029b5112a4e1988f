#include "arena_snapshot.hpp"
#include "failure_sweep.hpp"
#include "feb3.hpp"
#include "in_process.hpp"
#include "listed_twice.hpp"
#include "reference_models.hpp"
#include "run_labeltree.hpp"

#include "same_text.hpp"
#include "sized_buffer.hpp"
#include "tested_program.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

TEST(LabeltreeReversal, ReversesLabelsOfEveryLengthWhole) {
  std::string label;
  for (int length = 1; length <= 49; ++length) {
    label += static_cast<char>('!' + length);
    const std::string reversed(label.rbegin(), label.rend());
    EXPECT_EQ(runlabeltree("1 1 " + label + " 0 0 a 0 0 b"),
              "1 1\n0 0\na\n" + reversed + "\n0 0\nb\n")
        << "length " << length;
  }
}

std::string_view labelof(const TREE &node) {
  return {node.stringa, strnlen(node.stringa, sizeof node.stringa)};
}

std::tuple<std::int32_t, std::int32_t, std::int32_t> flagsof(const TREE &node) {
  return {node.sinistro, node.destro, node.nfigli};
}

// The pass changes labels only, and the listing, which threads nodes through
// their links while it runs, sets every link back: listing twice gives the
// same text, and the nodes end as the pass left them.
TEST(LabeltreePasses, LeaveTheTreeAsBuilt) {
  expectlistedtwice<TREE>(tested().cases, modellabeltree, "niente memoria\n",
                          [](TREEPTR *Alb, Scanner &in, PreorderArena<TREE> &arena, Writer &out) {
                            creaalbero(Alb, in, arena, out);
                            const std::vector<TREE> built = snapshot(arena);
                            rivoltadim(Alb, arena);
                            const std::vector<TREE> reversed = snapshot(arena);
                            printalbero(*Alb, arena, out);
                            printalbero(*Alb, arena, out);
                            expectsamenodes(built, reversed, flagsof);
                            expectsamenodes(reversed, snapshot(arena), [](const TREE &node) {
                              return std::tuple_cat(flagsof(node), std::tuple(labelof(node)));
                            });
                          });
}

// A listing whose output fails stops formatting but still sets every link
// back, however deep the stack of waiting nodes is when it fails.
TEST(LabeltreePasses, ListingIntoAFailingOutputLeavesTheTreeAsBuilt) {
  std::string input;
  for (int i = 0; i < 1000; ++i) {
    input += "1 1 l" + std::to_string(i) + "\n";
  }
  for (int i = 0; i <= 1000; ++i) {
    input += "0 0 r\n";
  }
  for (const std::size_t blocknodes : blocksizes) {
    runinprocess<TREE>(input, 4096, {}, blocknodes,
                       [](TREEPTR *Alb, Scanner &in, PreorderArena<TREE> &arena, Writer &out) {
                         creaalbero(Alb, in, arena, out);
                         rivoltadim(Alb, arena);
                         const std::vector<TREE> built = snapshot(arena);
                         const int full = ::open("/dev/full", O_WRONLY);
                         SizedBuffer bytes(64);
                         Writer failing(bytes.bytes(), full);
                         printalbero(*Alb, arena, failing);
                         failing.flush();
                         ::close(full);
                         EXPECT_TRUE(failing.failed());
                         expectsamenodes(built, snapshot(arena), flagsof);
                       });
  }
}

// Deep trees: the expected listings are built by loops, since the model
// would recurse as deep as the tree.
constexpr int depth = 1'000'000;

std::string name(int i) { return std::string("n").append(std::to_string(i)); }

std::string reversed(std::string text) { return {text.rbegin(), text.rend()}; }

TEST(LabeltreeDeep, LeftChain) {
  std::string input;
  std::string flags;
  std::string labels = "end\n";
  for (int i = 0; i < depth; ++i) {
    input += "1 0 " + name(i) + "\n";
    flags += "1 0\n";
  }
  input += "0 0 end";
  for (int i = depth - 1; i >= 0; --i) {
    labels += name(i) + "\n";
  }
  EXPECT_PRED_FORMAT2(sametext, runlabeltree(input), flags + "0 0\n" + labels);
}

TEST(LabeltreeDeep, RightSpineWithLeftLeavesIsReversedThroughout) {
  std::string input;
  std::string listing;
  for (int i = 0; i < depth; ++i) {
    input += "1 1 " + name(i) + " 0 0 l\n";
    listing += "1 1\n0 0\nl\n";
    listing += reversed(name(i));
    listing += "\n";
  }
  input += "0 0 end";
  listing += "0 0\nend\n";
  EXPECT_PRED_FORMAT2(sametext, runlabeltree(input), listing);
}

TEST(LabeltreeDeep, LeftSpineWithRightLeavesIsReversedThroughout) {
  std::string input;
  std::string flags;
  std::string tail;
  for (int i = 0; i < depth; ++i) {
    input += "1 1 " + name(i) + "\n";
    flags += "1 1\n";
  }
  input += "0 0 end";
  std::string listing = flags + "0 0\nend\n";
  for (int i = depth - 1; i >= 0; --i) {
    input += " 0 0 r";
    listing += reversed(name(i));
    listing += "\n0 0\nr\n";
  }
  EXPECT_PRED_FORMAT2(sametext, runlabeltree(input), listing);
}

TEST(LabeltreeDeep, Zigzag) {
  // Even levels have a left child only, odd levels a right child only: an
  // odd level lists its label on the way down, an even one on the way up.
  std::string input;
  std::string listing;
  for (int i = 0; i < depth; ++i) {
    input += (i % 2 == 0 ? "1 0 " : "0 1 ") + name(i) + "\n";
    listing += i % 2 == 0 ? "1 0\n" : "0 1\n";
    if (i % 2 == 1) {
      listing += name(i) + "\n";
    }
  }
  input += "0 0 end";
  listing += "0 0\nend\n";
  for (int i = depth - 2; i >= 0; i -= 2) {
    listing += name(i) + "\n";
  }
  EXPECT_PRED_FORMAT2(sametext, runlabeltree(input), listing);
}

} // namespace
