#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads the whole input, held in memory, one byte at a time by the rules of
// the conversions: "%d" skips white space, takes an optional sign and the
// decimal digits after it, and saturates to the signed 32-bit range; a sign
// with no digit after it is not a number and stays unread, as does anything
// else that is not one. "%s" skips white space and takes the word up to the
// next white space; the label is its first 49 bytes, up to a zero byte among
// them. White space is the six bytes of the C locale.
class ReferenceReader {
public:
  explicit ReferenceReader(std::string_view input) : input_(input) {}

  bool readint(std::int32_t &value) {
    skipspace();
    std::size_t at = at_;
    const bool negative = at < input_.size() && input_[at] == '-';
    if (at < input_.size() && (input_[at] == '-' || input_[at] == '+')) {
      ++at;
    }
    if (at == input_.size() || !isdigit(input_[at])) {
      return false;
    }
    std::int64_t magnitude = 0;
    for (; at < input_.size() && isdigit(input_[at]); ++at) {
      magnitude = magnitude * 10 + (input_[at] - '0');
      if (magnitude > limit) {
        magnitude = limit; // further digits cannot bring it back in range
      }
    }
    at_ = at;
    if (negative) {
      value = static_cast<std::int32_t>(-magnitude);
    } else {
      value = static_cast<std::int32_t>(magnitude > limit - 1 ? limit - 1 : magnitude);
    }
    return true;
  }

  std::string readword() {
    skipspace();
    std::string label;
    bool ended = false; // by a zero byte
    for (; at_ < input_.size() && !isspace(input_[at_]); ++at_) {
      if (input_[at_] == '\0') {
        ended = true;
      }
      if (!ended && label.size() < 49) {
        label += input_[at_];
      }
    }
    return label;
  }

private:
  static constexpr std::int64_t limit = std::int64_t{1} << 31;

  static bool isspace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  }
  static bool isdigit(char c) { return c >= '0' && c <= '9'; }

  void skipspace() {
    while (at_ < input_.size() && isspace(input_[at_])) {
      ++at_;
    }
  }

  std::string_view input_;
  std::size_t at_ = 0;
};
