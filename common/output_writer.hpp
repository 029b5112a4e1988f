#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

// Buffered standard output: text is gathered in a caller-owned buffer and
// handed on when the buffer fills and at flush(), to a file descriptor with
// write(2) or, in tests, to a string.
class Writer {
public:
  Writer(std::span<char> buffer, int fd);
  Writer(std::span<char> buffer, std::string &sink);

  void put(char c) {
    if (pos_ == buffer_.size()) {
      flush();
    }
    buffer_[pos_++] = c;
  }

  void put(std::string_view text) {
    if (text.size() > buffer_.size() - pos_) {
      putslow(text);
      return;
    }
    std::memcpy(buffer_.data() + pos_, text.data(), text.size());
    pos_ += text.size();
  }

  // "%d"
  void putint(std::int32_t value) {
    constexpr std::size_t widest = 11; // "-2147483648"
    if (buffer_.size() - pos_ < widest) {
      flush();
    }
    char *at = buffer_.data() + pos_;
    if (value >= 0 && value < 10) {
      *at = static_cast<char>('0' + value);
      ++pos_;
      return;
    }
    // Work on the magnitude as unsigned so that INT32_MIN needs no special case.
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
      *at++ = '-';
      magnitude = 0u - magnitude;
    }
    const std::size_t length = digitcount(magnitude);
    char *digit = at + length;
    while (magnitude >= 100) {
      digit -= 2;
      std::memcpy(digit, pairs + 2 * (magnitude % 100), 2);
      magnitude /= 100;
    }
    if (magnitude >= 10) {
      std::memcpy(digit - 2, pairs + 2 * magnitude, 2);
    } else {
      digit[-1] = static_cast<char>('0' + magnitude);
    }
    pos_ = static_cast<std::size_t>(at + length - buffer_.data());
  }

  // Hands the buffered text on. After a write error further output is
  // dropped. The buffer must hold at least 11 bytes.
  void flush();

private:
  static constexpr char pairs[] = "00010203040506070809"
                                  "10111213141516171819"
                                  "20212223242526272829"
                                  "30313233343536373839"
                                  "40414243444546474849"
                                  "50515253545556575859"
                                  "60616263646566676869"
                                  "70717273747576777879"
                                  "80818283848586878889"
                                  "90919293949596979899";

  static std::size_t digitcount(std::uint32_t value) {
    static constexpr std::uint32_t powers[] = {0,      10,      100,      1000,      10000,
                                               100000, 1000000, 10000000, 100000000, 1000000000};
    // An estimate from the bit length, at most one too small.
    const auto estimate = static_cast<std::size_t>((std::bit_width(value) * 1233) >> 12);
    return estimate + (value >= powers[estimate] ? 1 : 0);
  }

  void putslow(std::string_view text);

  std::span<char> buffer_;
  std::size_t pos_ = 0;
  int fd_;
  std::string *sink_ = nullptr;
  bool failed_ = false;
};
