/*
 * Conversions walk `pos_` towards `end_` through the caller's buffer and call ensure() when they
 * run out, which moves the unread bytes to the front and has fill() append more from the
 * descriptor or the text. A token may thus span refills: the loops carry their partial result over
 * and go on from the new `pos_`.
 */
#include "input_scanner.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>

Scanner::Scanner(std::span<char> buffer, int fd)
    : buffer_(buffer), pos_(buffer.data()), end_(buffer.data()), fd_(fd) {}

Scanner::Scanner(std::span<char> buffer, std::string_view text)
    : buffer_(buffer), pos_(buffer.data()), end_(buffer.data()), fd_(-1),
      text_(text) {}

std::size_t Scanner::fill(char *into, std::size_t room) {
  if (fd_ < 0) {
    const std::size_t taken = std::min(room, text_.size());
    std::memcpy(into, text_.data(), taken);
    text_.remove_prefix(taken);
    return taken;
  }
  for (;;) {
    const ssize_t got = ::read(fd_, into, room);
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    if (errno != EINTR) {
      return 0; // a read error ends the input like end of file
    }
  }
}

// Refilling moves the bytes, so pointers taken into the buffer before a call are stale after it.
// `count` must not exceed the buffer's size: a full buffer leaves no room, and the 0 that fill()
// then returns counts as the end of input.
bool Scanner::ensure(std::size_t count) {
  while (static_cast<std::size_t>(end_ - pos_) < count) {
    if (ended_) {
      return false;
    }
    const std::size_t kept = static_cast<std::size_t>(end_ - pos_);
    std::memmove(buffer_.data(), pos_, kept);
    pos_ = buffer_.data();
    const std::size_t got = fill(buffer_.data() + kept, buffer_.size() - kept);
    end_ = buffer_.data() + kept + got;
    ended_ = got == 0;
  }
  return true;
}

void Scanner::skipspace() {
  for (;;) {
    while (pos_ != end_ && isspace(*pos_)) {
      ++pos_;
    }
    if (pos_ != end_ || !ensure(1)) {
      return;
    }
  }
}

bool Scanner::readint(std::int32_t &value) {
  skipspace();
  if (!ensure(1)) {
    return false;
  }
  const bool negative = *pos_ == '-';
  if (negative || *pos_ == '+') {
    // The sign is stepped over only once a digit is seen after it, so "+x" fails with `pos_` still
    // at the '+'.
    if (!ensure(2) || !isdigit(pos_[1])) {
      return false;
    }
    ++pos_;
  } else if (!isdigit(*pos_)) {
    return false;
  }
  // Saturate the magnitude at 2^31, the largest that either sign can use.
  constexpr std::uint64_t cap = std::uint64_t{1} << 31;
  std::uint64_t magnitude = 0;
  do {
    while (pos_ != end_ && isdigit(*pos_)) {
      // Clamping at each digit keeps the product far below 2^64 however long the number:
      // 2147483650 becomes 2147483648 and stays there through further digits.
      magnitude = std::min(magnitude * 10 + static_cast<std::uint64_t>(*pos_ - '0'), cap);
      ++pos_;
    }
  } while (pos_ == end_ && ensure(1));
  if (negative) {
    // Negated in 64 bits, as 2^31 itself does not fit a positive int32_t.
    value = static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  } else {
    value = static_cast<std::int32_t>(
        std::min<std::uint64_t>(magnitude, std::numeric_limits<std::int32_t>::max()));
  }
  return true;
}

void Scanner::readword(char *word, std::size_t capacity) {
  skipspace();
  std::size_t stored = 0;
  const std::size_t limit = capacity - 1;
  do {
    const char *start = pos_;
    while (pos_ != end_ && !isspace(*pos_)) {
      ++pos_;
    }
    // Once `limit` bytes are stored `run` is 0, yet the scan goes on to the word's end: with
    // `capacity` 4, "abcdef" stores "abc" and is consumed whole.
    const std::size_t run = std::min(static_cast<std::size_t>(pos_ - start), limit - stored);
    std::memcpy(word + stored, start, run);
    stored += run;
  } while (pos_ == end_ && ensure(1));
  word[stored] = '\0';
}
