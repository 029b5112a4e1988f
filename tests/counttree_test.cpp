#include "arena_snapshot.hpp"
#include "cpu_forms.hpp"
#include "every_form.hpp"
#include "failure_sweep.hpp"
#include "in_process.hpp"
#include "listed_twice.hpp"
#include "new2.hpp"
#include "reference_models.hpp"
#include "run_counttree.hpp"

#include "same_text.hpp"
#include "tested_program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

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

// The listing in every form the machine has (a line at a time, or batches):
// every case, and a chain long enough for several batches whose values have
// every length and both signs.
TEST(CounttreeListing, EveryFormListsAlike) {
  const std::vector<std::int32_t> values = {0,
                                            1,
                                            -1,
                                            9,
                                            -9,
                                            10,
                                            -10,
                                            99999,
                                            -99999,
                                            100000,
                                            -100000,
                                            999999,
                                            -999999,
                                            1000000,
                                            -1000000,
                                            99999999,
                                            -99999999,
                                            100000000,
                                            -100000000,
                                            999999999,
                                            -999999999,
                                            1000000000,
                                            -1000000000,
                                            INT32_MAX,
                                            INT32_MAX - 1,
                                            INT32_MIN,
                                            INT32_MIN + 1};
  // A left spine: each node's left child is the next, so the lines come in
  // the reverse order.
  const std::size_t nodes = 2 * NumberLines::most + 3;
  std::string input;
  std::string listing;
  for (std::size_t k = 0; k < nodes; ++k) {
    const std::string value = std::to_string(values[k % values.size()]);
    input += (k + 1 < nodes ? "1 " : "0 ") + value + "\n";
    listing.insert(0, (k + 1 < nodes ? "1 " : "0 ") + value + "\n");
  }
  sayskippedforms();
  ineveryform([&input, &listing] {
    for (const ListingCase &c : tested().cases) {
      EXPECT_EQ(runcounttree(c.input), c.listing) << c.name << " in " << cpuformname(cpuform());
    }
    EXPECT_EQ(runcounttree(input), listing) << cpuformname(cpuform());
  });
}

// The listing threads nodes through their links while it runs and sets every
// link back: listing twice gives the same text, and the nodes end as built.
TEST(CounttreeListing, LeavesTheTreeAsBuilt) {
  expectlistedtwice<TREE>(tested().cases, modelcounttree, "",
                          [](TREEPTR *Alb, Scanner &in, PreorderArena<TREE> &arena, Writer &out) {
                            creaalbero(Alb, in, arena);
                            const std::vector<TREE> built = snapshot(arena);
                            printalbero(*Alb, arena, out);
                            printalbero(*Alb, arena, out);
                            expectsamenodes(built, snapshot(arena), [](const TREE &node) {
                              return std::tuple(node.nfigli, node.val);
                            });
                          });
}

constexpr int depth = 1'000'000;

// Deep on the left: a million nodes with a left child each, ending in the
// leaf 0 -1; with right leaves, each node also has the right child 0 7,
// which the input gives after the whole left spine and the listing right
// after its node.
TEST(CounttreeDeep, LeftSpinesWithAndWithoutRightLeaves) {
  for (const bool rightleaves : {false, true}) {
    const std::string count = rightleaves ? "2 " : "1 ";
    std::string input;
    std::string listing = "0 -1\n";
    for (int i = 0; i < depth; ++i) {
      input += count + std::to_string(i) + "\n";
    }
    input += "0 -1";
    for (int i = depth - 1; i >= 0; --i) {
      listing += count + std::to_string(i) + "\n";
      if (rightleaves) {
        input += " 0 7";
        listing += "0 7\n";
      }
    }
    EXPECT_PRED_FORMAT2(sametext, runcounttree(input), listing)
        << (rightleaves ? "with right leaves" : "single children");
  }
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

} // namespace
