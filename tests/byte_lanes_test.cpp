// The word-at-a-time tests for white space, in the machine's form and the
// portable one.
#include "byte_lanes.hpp"
#include "white_space.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

TEST(SpaceBytes, MarksExactlyTheWhiteSpaceBytesInEveryLane) {
  for (int value = 0; value < 256; ++value) {
    for (int lane = 0; lane < 8; ++lane) {
      // The other lanes hold white space and not, so that no borrow or carry
      // from a neighbour goes unnoticed.
      char bytes[8] = {' ', 'a', '\t', '\0', '\r', '\x7f', '\n', '\xff'};
      bytes[lane] = static_cast<char>(value);
      const std::uint64_t marks = spacebytes(load8(bytes));
      for (int at = 0; at < 8; ++at) {
        EXPECT_EQ((marks >> (8 * at + 7) & 1) != 0, isspacebyte(bytes[at]))
            << "byte " << value << " in lane " << lane << ", lane " << at;
      }
      EXPECT_EQ(marks & ~highbits, 0U);
    }
  }
}

TEST(FirstNonSpace, BothFormsFindTheFirstByteThatIsNotWhiteSpace) {
  for (std::size_t run = 0; run <= 40; ++run) {
    for (int value = 0; value < 256; ++value) {
      if (isspacebyte(static_cast<char>(value))) {
        continue;
      }
      // A run of mixed white space, the byte, and a zero byte as the sentinel
      // (the searches read up to sixteen bytes past what they find).
      std::vector<char> bytes(run + 2 + 16, '\0');
      for (std::size_t i = 0; i < run; ++i) {
        bytes[i] = whitespace[(i * 5 + run) % whitespace.size()];
      }
      bytes[run] = static_cast<char>(value);
      EXPECT_EQ(firstnonspace(bytes.data()) - bytes.data(), static_cast<std::ptrdiff_t>(run))
          << "byte " << value << " after " << run;
      EXPECT_EQ(firstnonspacebywords(bytes.data()) - bytes.data(), static_cast<std::ptrdiff_t>(run))
          << "byte " << value << " after " << run;
    }
  }
}

} // namespace
