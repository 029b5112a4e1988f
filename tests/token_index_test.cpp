// The token index in every form against the portable one, and the
// scanner's contracts that the listings do not show, in every form. The
// forms the machine lacks are skipped, and say so.
#include "byte_lanes.hpp"
#include "cpu_forms.hpp"
#include "in_process.hpp"
#include "input_scanner.hpp"
#include "sized_buffer.hpp"
#include "token_index.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The forms this machine has, saying which it lacks.
std::vector<CpuForm> formshere() {
  std::vector<CpuForm> forms;
  for (const CpuForm form : cpuforms) {
    if (cpuhas(form)) {
      forms.push_back(form);
    } else {
      std::printf("skipped: this machine has no %s form\n", cpuformname(form));
    }
  }
  return forms;
}

struct IndexedStretch {
  const char *end;
  std::uint64_t afterspace;
  std::vector<std::uint16_t> offsets;
  bool operator==(const IndexedStretch &) const = default;
};

IndexedStretch indexwith(CpuForm form, const char *from, const char *end,
                         std::uint64_t afterspace) {
  std::vector<std::uint16_t> offsets(TokenIndex::moststarts + TokenIndex::spill);
  const TokenIndex::Indexed indexed =
      TokenIndex::indexerfor(form)(from, end, afterspace, offsets.data());
  offsets.resize(indexed.count);
  return {indexed.end, indexed.afterspace, offsets};
}

// The offsets of the starts that a plain scan of the bytes from `from` up to
// `end` finds, and whether the last byte is white space (or, for no bytes,
// the byte before).
std::pair<std::vector<std::size_t>, std::uint64_t> plainstarts(const char *from, const char *end,
                                                               std::uint64_t afterspace) {
  std::vector<std::size_t> starts;
  for (const char *at = from; at != end; ++at) {
    if (!iswhitespace(*at) && afterspace != 0) {
      starts.push_back(static_cast<std::size_t>(at - from));
    }
    afterspace = iswhitespace(*at) ? 1 : 0;
  }
  return {starts, afterspace};
}

// Text of every length up to past a stretch, white space as dense as a
// node a line and as sparse as a long word, so that a stretch ends for its
// starts or for its bytes, from every offset of a group, after white space
// and not; held in a buffer of just its length, so that a form that reads
// past the input shows under AddressSanitizer. The baseline's stretch holds
// what a plain scan of its bytes finds, and every form gives the baseline's
// offsets, end and carry.
TEST(TokenIndex, EveryFormWritesTheBaselinesStartsAtEverySeam) {
  const std::vector<CpuForm> forms = formshere();
  std::mt19937 random(11);
  const std::string spaces = " \t\n\v\f\r";
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length <= 2500; length += length < 140 ? 1 : 61) {
    lengths.push_back(length);
  }
  for (std::size_t length = TokenIndex::stretchbytes - 70; length <= TokenIndex::stretchbytes + 70;
       length += 7) {
    lengths.push_back(length);
  }
  for (const unsigned density : {2U, 5U, 40U, 1000U}) {
    for (const std::size_t length : lengths) {
      std::vector<char> text(length);
      for (char &c : text) {
        const unsigned draw = static_cast<unsigned>(random() % density);
        c = draw == 0 ? spaces[random() % spaces.size()] : static_cast<char>(random() % 256);
        if (draw != 0 && (c == ' ' || (c >= '\t' && c <= '\r'))) {
          c = 'x';
        }
      }
      for (const std::uint64_t afterspace : {0U, 1U}) {
        const char *end = text.data() + length;
        for (std::size_t skipped = 0; skipped <= std::min<std::size_t>(length, 64); ++skipped) {
          const char *from = text.data() + skipped;
          const IndexedStretch expected = indexwith(CpuForm::baseline, from, end, afterspace);
          ASSERT_TRUE(expected.end > from || from == end) << "length " << length;
          const auto [starts, carry] = plainstarts(from, expected.end, afterspace);
          EXPECT_EQ(starts,
                    std::vector<std::size_t>(expected.offsets.begin(), expected.offsets.end()))
              << "length " << length << ", from " << skipped;
          // The carry counts where the input goes on.
          if (expected.end != end) {
            EXPECT_EQ(carry, expected.afterspace) << "length " << length << ", from " << skipped;
          }
          for (const CpuForm form : forms) {
            EXPECT_EQ(indexwith(form, from, end, afterspace), expected)
                << cpuformname(form) << ", length " << length << ", from " << skipped;
          }
        }
      }
    }
  }
}

// What a converter stores for the token at `p`: a sign, digits, and white
// space after them, the sign and digits at most fifteen bytes; the value
// saturated.
std::uint64_t expectedstored(const char *p) {
  const bool negative = *p == '-';
  const char *digits = p + (negative || *p == '+' ? 1 : 0);
  const char *q = digits;
  std::int64_t value = 0;
  while (*q >= '0' && *q <= '9' && q - p < 16) {
    value = value * 10 + (*q++ - '0');
  }
  if (q == digits || q - p > 15 || !iswhitespace(*q)) {
    return TokenIndex::unconverted;
  }
  value = std::min<std::int64_t>(value, negative ? std::int64_t{1} << 31 : INT32_MAX);
  return static_cast<std::uint64_t>((negative ? -value : value) + (std::int64_t{1} << 31));
}

// Tokens of every length up to seventeen bytes, signed and not, of digits
// with a byte of every value now and then, zero-padded one time in four,
// each followed by white space or by the byte that ends the buffered input;
// every converter stores what the rules give.
TEST(TokenIndex, EveryConverterConvertsJustTheShortNumbers) {
  formshere();
  std::mt19937 random(13);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    for (std::size_t token = 0; text.size() < 900; ++token) {
      const std::size_t length = 1 + random() % 17;
      const std::size_t zeros = random() % 4 == 0 ? random() % length : 0;
      for (std::size_t at = 0; at < length; ++at) {
        const unsigned draw = static_cast<unsigned>(random() % 40);
        char c = draw == 0 ? static_cast<char>(random() % 256) : static_cast<char>('0' + draw % 10);
        if (at != 0 && at <= zeros && draw != 0) {
          c = '0';
        }
        if (at == 0 && draw < 8) {
          c = draw % 2 == 0 ? '-' : '+';
        }
        text += iswhitespace(c) ? 'x' : c;
      }
      text += whitespacebytes[random() % whitespacebytes.size()];
    }
    text.pop_back(); // the last token ends at the buffer's end, before its zero byte
    std::vector<char> bytes(text.begin(), text.end());
    bytes.resize(bytes.size() + 16, '\0');
    const char *end = bytes.data() + text.size();
    std::vector<std::uint16_t> offsets(TokenIndex::moststarts + TokenIndex::spill);
    const TokenIndex::Indexed indexed =
        TokenIndex::indexerfor(CpuForm::baseline)(bytes.data(), end, 1, offsets.data());
    for (const CpuForm form : cpuforms) {
      if (!cpuhas(form) || TokenIndex::converterfor(form) == nullptr) {
        continue;
      }
      std::vector<std::uint16_t> copied = offsets;
      alignas(64) std::array<std::uint64_t, TokenIndex::moststarts + 8> values{};
      TokenIndex::converterfor(form)(bytes.data(), copied.data(), indexed.count, values.data());
      for (std::size_t i = 0; i < indexed.count; ++i) {
        const char *token = bytes.data() + offsets[i];
        EXPECT_EQ(values[i], expectedstored(token))
            << cpuformname(form) << ": "
            << std::string(token, std::find_if(token, end, iswhitespace));
      }
    }
  }
}

// A scanner reading `text` in the form in use.
struct ScannerOn {
  explicit ScannerOn(const std::string &text, std::size_t room = 4096)
      : file(text), buffer(room), in(buffer.bytes(), file.fd()) {}
  // Where the descriptor stands after giving back what was not consumed.
  off_t givenback() {
    in.giveback();
    return ::lseek(file.fd(), 0, SEEK_CUR);
  }
  MemoryFile file;
  SizedBuffer buffer;
  Scanner in;
};

class ScannerForms : public testing::TestWithParam<CpuForm> {
protected:
  void SetUp() override {
    if (!cpuhas(GetParam())) {
      GTEST_SKIP() << "this machine has no " << cpuformname(GetParam()) << " form";
    }
    usecpuform(GetParam());
  }
  void TearDown() override { usecpuform(widest); }

private:
  const CpuForm widest = cpuform();
};

// A pair that is not read whole leaves what it did not convert unchanged,
// on the fast paths and the general one.
TEST_P(ScannerForms, APairLeavesWhatItDidNotConvertUnchanged) {
  for (const std::string text : {"x 1\n", "1 x\n", "- 1", "1 -", "12345678901 x", "7", "", " "}) {
    for (const std::size_t room : {std::size_t{2}, std::size_t{4096}}) {
      ScannerOn twodigits(text, room);
      std::int32_t first = -5;
      std::int32_t second = -6;
      const int read = twodigits.in.readpair<Scanner::PairShape::twodigits>(first, second);
      EXPECT_LT(read, 2) << text;
      EXPECT_EQ(second, -6) << text;
      if (read == 0) {
        EXPECT_EQ(first, -5) << text;
      }
      ScannerOn digitandnumber(text, room);
      first = -5;
      second = -6;
      const int alsoread =
          digitandnumber.in.readpair<Scanner::PairShape::digitandnumber>(first, second);
      EXPECT_EQ(alsoread, read) << text;
      EXPECT_EQ(second, -6) << text;
      if (alsoread == 0) {
        EXPECT_EQ(first, -5) << text;
      }
    }
  }
}

// After each kind of conversion, fast or general, whole, in part or failed,
// the input given back starts just after what was consumed.
TEST_P(ScannerForms, GivingBackStandsJustAfterTheLastConversion) {
  struct Case {
    std::string text;
    int reads; // numbers read before giving back; a word after them when negative
    off_t offset;
  };
  const std::vector<Case> cases = {
      {"1 2 rest", 2, 3},
      {"  12abc rest", 1, 4},
      {"  12abc rest", -1, 7},
      {"12345678901234 rest", 1, 14},
      {"123456789012ab rest", 1, 12},
      {"12 x", 2, 3},
      {"12 -", 2, 3},
      {"1\n", 1, 1},
  };
  for (const Case &c : cases) {
    for (const std::size_t room : {std::size_t{3}, std::size_t{4096}}) {
      ScannerOn scanner(c.text, room);
      std::int32_t value = 0;
      const int numbers = c.reads < 0 ? -c.reads : c.reads;
      for (int n = 0; n < numbers; ++n) {
        scanner.in.readint(value);
      }
      if (c.reads < 0) {
        char word[32];
        scanner.in.readword(word);
      }
      EXPECT_EQ(scanner.givenback(), c.offset) << c.text << ", room " << room;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ScannerForms, testing::ValuesIn(cpuforms),
                         [](const auto &info) { return std::string(cpuformname(info.param)); });

} // namespace
