#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Reads decimal integers and white-space-delimited words the way the
// formatted conversions "%d" and "%s" do in the C locale, with one
// difference: a conversion that fails consumes nothing but leading white
// space (a lone sign stays unread). Input comes in through a caller-owned
// buffer, from a file descriptor or from text held in memory.
class Scanner {
public:
  // Reads `fd` with read(2); `buffer` must hold at least two bytes.
  Scanner(std::span<char> buffer, int fd);
  // Reads `text`, at most `buffer.size()` bytes per refill, exactly as a
  // descriptor delivering it in chunks would.
  Scanner(std::span<char> buffer, std::string_view text);

  // "%d": skips white space, then takes an optional sign and decimal digits.
  // Out-of-range values saturate to INT32_MIN or INT32_MAX, with every digit
  // consumed. Returns false and leaves `value` unchanged when no digit follows.
  bool readint(std::int32_t &value);

  // "%s": skips white space, then consumes the whole word. Its first
  // `capacity` - 1 bytes are stored in `word`, followed by a zero byte; an
  // empty word (end of input) stores just the zero byte.
  void readword(char *word, std::size_t capacity);

private:
  static bool isspace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
  }
  static bool isdigit(char c) { return c >= '0' && c <= '9'; }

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
