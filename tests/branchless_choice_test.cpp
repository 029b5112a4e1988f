#include "branchless_choice.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

namespace {

// The machine's form and the portable one, on values whose every bit
// matters: all ones, the sign bit alone, pointers. The condition comes from
// memory that the compiler cannot see through, so nothing is folded.
template <class T> void expectbothforms(T a, T b) {
  volatile bool truth = true;
  volatile bool falsehood = false;
  EXPECT_EQ(choose(truth, a, b), a);
  EXPECT_EQ(choose(falsehood, a, b), b);
  EXPECT_EQ(choosebymask(truth, a, b), a);
  EXPECT_EQ(choosebymask(falsehood, a, b), b);
}

TEST(Choice, TakesTheFirstValueWhenTheConditionHoldsAndTheSecondOtherwise) {
  expectbothforms<std::int32_t>(-1, INT32_MIN);
  expectbothforms<std::int32_t>(0, INT32_MAX);
  expectbothforms<std::uint32_t>(0x80000000U, 0x7FFFFFFFU);
  expectbothforms<std::uint64_t>(~std::uint64_t{0}, std::uint64_t{1} << 63);
  expectbothforms<std::int64_t>(INT64_MIN, 1);
  int first = 0;
  int second = 0;
  expectbothforms<int *>(&first, &second);
  expectbothforms<int *>(nullptr, &second);
  expectbothforms<const int *>(&first, nullptr);
}

// Several pairs under one condition: each pair's own value, none swapped
// with another pair's, in the machine's form.
TEST(Choice, TakesEachPairsValueUnderOneCondition) {
  int values[6] = {};
  int *a = &values[0];
  int *b = &values[1];
  const int *c = &values[2];
  const int *d = &values[3];
  int **e = &a;
  int **f = &b;
  volatile bool truth = true;
  volatile bool falsehood = false;
  EXPECT_EQ(choose(truth, a, b, c, d), std::tuple(a, c));
  EXPECT_EQ(choose(falsehood, a, b, c, d), std::tuple(b, d));
  EXPECT_EQ(choose(truth, a, b, c, d, e, f), std::tuple(a, c, e));
  EXPECT_EQ(choose(falsehood, a, b, c, d, e, f), std::tuple(b, d, f));
  EXPECT_EQ(choose(truth, a, static_cast<int *>(nullptr), b, a), std::tuple(a, b));
  EXPECT_EQ(choose(falsehood, a, static_cast<int *>(nullptr), b, a),
            std::tuple(static_cast<int *>(nullptr), a));
}

} // namespace
