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
    if (value >= 0 && value < 10) {
      put(static_cast<char>('0' + value));
      return;
    }
    putwide(value);
  }

  // Hands the buffered text on. After a write error further output is
  // dropped.
  void flush();

private:
  void putslow(std::string_view text);
  void putwide(std::int32_t value);

  std::span<char> buffer_;
  std::size_t pos_ = 0;
  int fd_;
  std::string *sink_ = nullptr;
  bool failed_ = false;
};
