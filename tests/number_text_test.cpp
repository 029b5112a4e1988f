// Numbers to text in every form the machine has, against the C library's
// "%d" and against the portable form, on every boundary of a number's length
// and sign.
#include "cpu_forms.hpp"
#include "every_form.hpp"
#include "number_text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Every value around a power of ten, both signs, the ends of the range, and
// a spread of others.
std::vector<std::int32_t> boundaryvalues() {
  std::vector<std::int32_t> values{0, INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1};
  // Counted in 64 bits because 9 * power reaches 9000000000 and power itself ends at ten billion,
  // both beyond 32 bits. The range check drops what is too large, and whatever passes can also be
  // negated.
  for (std::int64_t power = 1; power <= 1000000000; power *= 10) {
    for (const std::int64_t near : {power - 1, power, power + 1, 2 * power, 9 * power}) {
      if (near <= INT32_MAX) {
        values.push_back(static_cast<std::int32_t>(near));
        values.push_back(static_cast<std::int32_t>(-near));
      }
    }
  }
  // A fixed start gives the same values on each run, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (int k = 0; k < 2000; ++k) {
    state = state * 1664525 + 1013904223;
    // The shift varies the length, from all 32 bits down to a single one. Only odd k negates, and
    // there the shift is at least 1, so the value is below 2^31 and its negation cannot overflow.
    values.push_back(static_cast<std::int32_t>(state >> (k % 32)) * (k % 2 == 0 ? 1 : -1));
  }
  return values;
}

std::string printed(const char *format, std::int32_t value) {
  char text[32];
  const int length = std::snprintf(text, sizeof text, format, value);
  return {text, static_cast<std::size_t>(length)};
}

std::string eightdigitsprinted(std::uint32_t magnitude) {
  char bytes[8];
  store8(bytes, eightdigittext(magnitude));
  // The eight bytes have no terminator, so the length is passed along.
  return {bytes, sizeof bytes};
}

TEST(NumberText, OneNumberIsWrittenAsPercentD) {
  for (const std::int32_t value : boundaryvalues()) {
    char text[16];
    const char *end = writeint(text, value);
    EXPECT_EQ(std::string(static_cast<const char *>(text), end), printed("%d", value));
  }
}

TEST(NumberText, EightDigitsAreTheZeroPaddedText) {
  for (const std::int32_t value : boundaryvalues()) {
    if (magnitude(value) < ninedigits) {
      EXPECT_EQ(eightdigitsprinted(magnitude(value)),
                printed("%08d", static_cast<std::int32_t>(magnitude(value))));
    }
  }
}

TEST(NumberText, BatchesOfLinesAreWrittenAsPercentDInEveryForm) {
  const std::vector<std::int32_t> values = boundaryvalues();
  sayskippedforms();
  ineveryform([&values] {
    constexpr std::size_t most = 3 * numberbatch;
    for (std::size_t count = 1; count <= most; ++count) {
      // A tail shorter than count is left out here, but count 1 reaches every value.
      for (std::size_t at = 0; at + count <= values.size(); at += count) {
        std::uint32_t prefixes[most]{};
        std::int32_t batch[most]{};
        std::string expected;
        for (std::size_t k = 0; k < count; ++k) {
          const char first = static_cast<char>('0' + (at + k) % 3);
          // The bytes are packed from the lowest up: digit, blank, minus. The minus is always
          // supplied, and the writer must use it for negative values only: index 2 gives "2
          // -2147483647", index 3 "0 2147483647".
          prefixes[k] = static_cast<unsigned char>(first) | std::uint32_t{' '} << 8 |
                        std::uint32_t{'-'} << 16;
          batch[k] = values[at + k];
          expected += std::string{first, ' '} + printed("%d\n", batch[k]);
        }
        char text[numberlinesroom(most)];
        const char *end = writenumberlines(text, prefixes, batch, count);
        // Comparing up to the returned end also catches a wrong length. A mismatch leaves only
        // this lambda.
        ASSERT_EQ(std::string(static_cast<const char *>(text), end), expected)
            << cpuformname(cpuform());
      }
    }
  });
}

} // namespace
