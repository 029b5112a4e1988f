#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

// Reads decimal integers and white-space-delimited words the way the
// formatted conversions "%d" and "%s" do in the C locale, with one
// difference: a conversion that fails consumes nothing but leading white
// space (a lone sign stays unread). Input comes in through a caller-owned
// buffer, from a file descriptor or from text held in memory.
//
// The byte after the buffered input is always a zero sentinel, so the usual
// case of a token wholly inside the buffer is scanned without bounds checks;
// a token that reaches the end of the buffer takes the general path.
class Scanner {
public:
  // Reads `fd` with read(2); `buffer` must hold at least three bytes.
  Scanner(std::span<char> buffer, int fd);
  // Reads `text`, at most `buffer.size()` - 1 bytes per refill, exactly as a
  // descriptor delivering it in chunks would.
  Scanner(std::span<char> buffer, std::string_view text);

  // "%d": skips white space, then takes an optional sign and decimal digits.
  // Out-of-range values saturate to INT32_MIN or INT32_MAX, with every digit
  // consumed. Returns false and leaves `value` unchanged when no digit follows.
  bool readint(std::int32_t &value) {
    const char *p = pos_;
    while (kind(*p) == space) {
      ++p;
    }
    const bool negative = *p == '-';
    const char *digits = p + (negative || *p == '+' ? 1 : 0);
    if (kind(*digits) != digit) {
      // Not a number, unless the token runs past the end of the buffer.
      if (digits < end_) {
        pos_ = p;
        return false;
      }
      return readintslow(value);
    }
    std::uint64_t magnitude = 0;
    const char *q = digits;
    while (kind(*q) == digit && magnitude <= cap) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(*q - '0');
      ++q;
    }
    if (q >= end_ || kind(*q) == digit) {
      return readintslow(value);
    }
    pos_ = q;
    value = settle(magnitude, negative);
    return true;
  }

  // "%s": skips white space, then consumes the whole word. Its first
  // `capacity` - 1 bytes are stored in `word`, followed by a zero byte; an
  // empty word (end of input) stores just the zero byte.
  void readword(char *word, std::size_t capacity) {
    const char *p = pos_;
    while (kind(*p) == space) {
      ++p;
    }
    const char *q = p;
    while (kind(*q) == other || kind(*q) == digit) {
      ++q;
    }
    if (*q == '\0') {
      // The sentinel, or a zero byte inside the word.
      readwordslow(word, capacity);
      return;
    }
    const std::size_t length = std::min(static_cast<std::size_t>(q - p), capacity - 1);
    std::memcpy(word, p, length);
    word[length] = '\0';
    pos_ = q;
  }

private:
  enum Kind : unsigned char { other, space, digit, zero };
  static constexpr std::uint64_t cap = std::uint64_t{1} << 31;

  static constexpr std::array<Kind, 256> kinds = [] {
    std::array<Kind, 256> table{};
    for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
      table[static_cast<unsigned char>(c)] = space;
    }
    for (char c = '0'; c <= '9'; ++c) {
      table[static_cast<unsigned char>(c)] = digit;
    }
    table[0] = zero;
    return table;
  }();

  static Kind kind(char c) { return kinds[static_cast<unsigned char>(c)]; }

  // Saturates a magnitude to the signed 32-bit range.
  static std::int32_t settle(std::uint64_t magnitude, bool negative) {
    if (negative) {
      return static_cast<std::int32_t>(-static_cast<std::int64_t>(std::min(magnitude, cap)));
    }
    return static_cast<std::int32_t>(std::min(magnitude, cap - 1));
  }

  bool readintslow(std::int32_t &value);
  void readwordslow(char *word, std::size_t capacity);
  void skipspace();
  // Makes at least `count` bytes available unless the input ends first;
  // returns whether they are.
  bool ensure(std::size_t count);
  std::size_t fill(char *into, std::size_t room);

  std::span<char> buffer_;
  const char *pos_;
  const char *end_;
  int fd_;
  std::string_view text_;
  bool ended_ = false;
};
