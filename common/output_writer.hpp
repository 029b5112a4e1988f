#pragma once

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
    // Work on the magnitude as unsigned so that INT32_MIN needs no special case.
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0) {
      *at++ = '-';
      magnitude = 0u - magnitude;
    }
    std::size_t length = 1;
    for (std::uint32_t rest = magnitude / 10; rest != 0; rest /= 10) {
      ++length;
    }
    char *digit = at + length;
    do {
      *--digit = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    pos_ = static_cast<std::size_t>(at + length - buffer_.data());
  }

  // Hands the buffered text on. After a write error further output is
  // dropped. The buffer must hold at least 11 bytes.
  void flush();

private:
  void putslow(std::string_view text);

  std::span<char> buffer_;
  std::size_t pos_ = 0;
  int fd_;
  std::string *sink_ = nullptr;
  bool failed_ = false;
};
