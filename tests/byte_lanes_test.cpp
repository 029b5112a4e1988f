// The many-bytes-at-once tests, in every form against the portable one:
// white space, bytes below a limit, digits, and the offsets of a mask's set
// bits. The forms the machine lacks are skipped, and say so.
#include "byte_lanes.hpp"
#include "cpu_forms.hpp"
#include "digit_lanes.hpp"
#include "white_space.hpp"
#include "wide_lanes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

namespace {

// The one definition of white space is the six bytes the C locale skips.
TEST(WhiteSpace, TheOneDefinitionIsTheCLocalesWhiteSpace) {
  for (int value = 0; value < 256; ++value) {
    const char c = static_cast<char>(value);
    EXPECT_EQ(iswhitespace(c), isspacebyte(c)) << "byte " << value;
  }
}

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

// Every byte value in every lane of a group, among neighbours that are white
// space and not, so that a lane that reads its neighbour's bits shows.
TEST(SpaceMask64, EveryFormMarksExactlyTheWhiteSpaceBytesInEveryLane) {
  for (const CpuForm form : cpuforms) {
    if (!cpuhas(form)) {
      std::printf("skipped: this machine has no %s form\n", cpuformname(form));
    }
  }
  for (int value = 0; value < 256; ++value) {
    for (std::size_t lane = 0; lane < 64; ++lane) {
      char bytes[64];
      for (std::size_t at = 0; at < 64; ++at) {
        bytes[at] =
            at % 3 == 0 ? whitespace[at % whitespace.size()] : static_cast<char>(at * 7 + 1);
      }
      bytes[lane] = static_cast<char>(value);
      std::uint64_t expected = 0;
      for (std::size_t at = 0; at < 64; ++at) {
        expected |= static_cast<std::uint64_t>(isspacebyte(bytes[at])) << at;
      }
      EXPECT_EQ(spacemask64(bytes), expected) << "byte " << value << " in lane " << lane;
      EXPECT_EQ(spacemask64byeights(bytes), expected) << "byte " << value << " in lane " << lane;
#if TREETOOLS_WIDE_FORMS
      if (cpuhas(CpuForm::avx2)) {
        EXPECT_EQ(spacemask64avx2(bytes), expected) << "byte " << value << " in lane " << lane;
      }
      if (cpuhas(CpuForm::avx512)) {
        EXPECT_EQ(spacemask64avx512(bytes), expected) << "byte " << value << " in lane " << lane;
      }
#endif
    }
  }
}

// Every byte value in every lane of sixteen, among neighbours below the
// limits and not, for the limits the programs use (a zero byte, a byte below
// '!') and the largest.
template <std::uint8_t limit> void expectbytesbelow16() {
  for (int value = 0; value < 256; ++value) {
    for (std::size_t lane = 0; lane < 16; ++lane) {
      char bytes[16];
      for (std::size_t at = 0; at < 16; ++at) {
        bytes[at] = static_cast<char>(at % 2 == 0 ? at : 0x7F + at * 9);
      }
      bytes[lane] = static_cast<char>(value);
      unsigned expected = 0;
      for (std::size_t at = 0; at < 16; ++at) {
        expected |= static_cast<unsigned>(static_cast<unsigned char>(bytes[at]) < limit) << at;
      }
      EXPECT_EQ(bytesbelow16<limit>(bytes), expected)
          << "limit " << int{limit} << ", byte " << value << " in lane " << lane;
      EXPECT_EQ(bytesbelow16byeights<limit>(bytes), expected)
          << "limit " << int{limit} << ", byte " << value << " in lane " << lane;
    }
  }
}

TEST(BytesBelow16, BothFormsMarkExactlyTheBytesBelowTheLimitInEveryLane) {
  expectbytesbelow16<1>();
  expectbytesbelow16<0x21>();
  expectbytesbelow16<0x80>();
}

// Every byte value in every lane of eight, among neighbours that are digits
// and not: the lowest byte that is no digit is marked, and no lane below it.
TEST(NonDigits, MarksTheLowestByteThatIsNoDigitInEveryLane) {
  for (int value = 0; value < 256; ++value) {
    for (int lane = 0; lane < 8; ++lane) {
      char bytes[8] = {'0', '9', '5', '1', '/', ':', '7', '\xb0'};
      for (int before = 0; before < lane; ++before) {
        bytes[before] = static_cast<char>('0' + before);
      }
      bytes[lane] = static_cast<char>(value);
      const std::uint64_t marks = nondigits(load8(bytes));
      const bool digit = value >= '0' && value <= '9';
      EXPECT_EQ(marks & ((std::uint64_t{1} << (8 * lane)) - 1), 0U) << value << " in " << lane;
      EXPECT_EQ((marks >> (8 * lane + 7) & 1) != 0, !digit) << "byte " << value << " in " << lane;
      EXPECT_EQ(marks & ~highbits, 0U);
    }
  }
}

// Every digit in every lane, the others random digits.
TEST(EightDigits, JoinsEightDigitsWithEveryDigitInEveryLane) {
  std::mt19937 random(5);
  for (int digit = 0; digit < 10; ++digit) {
    for (int lane = 0; lane < 8; ++lane) {
      char bytes[8];
      std::uint64_t expected = 0;
      for (int at = 0; at < 8; ++at) {
        const int d = at == lane ? digit : static_cast<int>(random() % 10);
        bytes[at] = static_cast<char>('0' + d);
        expected = expected * 10 + static_cast<std::uint64_t>(d);
      }
      EXPECT_EQ(eightdigits(load8(bytes)), expected) << std::string_view(bytes, 8);
    }
  }
}

// Masks of token starts (no two neighbouring bits): every byte pattern that
// has none, in every byte of the mask, and random masks, at offsets up to
// the largest a stretch uses; in every form.
TEST(SetBits, WritesTheOffsetsOfEverySetBitInOrder) {
  const auto expect = [](std::uint64_t bits, std::uint16_t at) {
    std::vector<std::uint16_t> expected;
    for (std::uint16_t bit = 0; bit < 64; ++bit) {
      if ((bits >> bit & 1) != 0) {
        expected.push_back(static_cast<std::uint16_t>(at + bit));
      }
    }
    std::vector<std::uint16_t> out(64 + 3, 0xFFFF);
    const std::size_t count = setbits(out.data(), bits, at);
    out.resize(count);
    EXPECT_EQ(out, expected) << std::hex << "bits " << bits << " at " << at;
#if TREETOOLS_WIDE_FORMS
    if (cpuhas(CpuForm::avx512)) {
      std::vector<std::uint16_t> wide(32, 0xFFFF);
      const std::size_t widecount = setbitsavx512(wide.data(), bits, at);
      wide.resize(widecount);
      EXPECT_EQ(wide, expected) << std::hex << "avx512, bits " << bits << " at " << at;
    }
#endif
  };
  for (unsigned value = 0; value < 256; ++value) {
    if ((value & value >> 1) != 0) {
      continue;
    }
    for (unsigned byte = 0; byte < 8; ++byte) {
      expect(std::uint64_t{value} << (8 * byte), static_cast<std::uint16_t>(64 * byte));
    }
  }
  std::mt19937_64 random(1);
  for (int round = 0; round < 10000; ++round) {
    std::uint64_t bits = random();
    bits &= ~(bits << 1);
    expect(bits, static_cast<std::uint16_t>(random() % 1024));
  }
}

} // namespace
