/*
 * Reads input the slow way, for tokens that the inlined conversions cannot finish inside the
 * buffered bytes, and refills the buffer. A general path runs in three steps: startslow moves pos_
 * to the cursor's token, a byte-by-byte reader advances pos_ and may refill through ensure, and
 * endslow brings the token index back in step with pos_. A refill moves the unread bytes, so
 * fills_ is compared before and after to tell whether recorded token starts still hold.
 */
#include "input_scanner.hpp"

#include "cpu_forms.hpp"
#include "ready_wait.hpp"

#include <algorithm>
#include <cassert>
#include <poll.h>
#include <unistd.h>

Scanner::Scanner(BufferBytes buffer, int fd)
    : tokens_(cpuform()), buffer_(buffer.data(), buffer.room()), pos_(buffer.data()),
      end_(buffer.data()), fd_(fd) {
  buffer.data()[0] = '\0';
  tokens_.restart(pos_);
}

// A stretch of nothing but white space yields no starts, so indexing goes on until a token turns
// up or the buffered bytes run out.
bool Scanner::nextstretch() {
  while (tokens_.unindexed(end_)) {
    tokens_.index(end_);
    if (tokens_.startsleft() != 0) {
      return true;
    }
  }
  return false;
}

std::size_t Scanner::fill(char *into, std::size_t room) const {
  for (;;) {
    const ssize_t got = ::read(fd_, into, room);
    if (got >= 0) {
      return static_cast<std::size_t>(got);
    }
    if (!mayretry(fd_, POLLIN)) {
      return 0; // a read error ends the input like end of file
    }
  }
}

const char *Scanner::position() const {
  const char *last = tokens_.lastread();
  if (last == nullptr || last < pos_) {
    return pos_;
  }
  // A token read whole ends at the first white space after its start.
  while (last != end_ && kind(*last) != space) {
    ++last;
  }
  return last;
}

void Scanner::giveback() {
  const auto unread = static_cast<off_t>(end_ - position());
  if (unread > 0) {
    ::lseek(fd_, -unread, SEEK_CUR);
  }
}

// Unread bytes move to the front and new ones are appended: with 3 left over, the read may bring
// up to the buffer's size less 3. `count` must not exceed that size, since a read into no room
// returns 0 and would pass for the end of input.
bool Scanner::ensure(std::size_t count) {
  while (static_cast<std::size_t>(end_ - pos_) < count) {
    if (ended_) {
      return false;
    }
    ++fills_;
    const auto kept = static_cast<std::size_t>(end_ - pos_);
    std::memmove(buffer_.data(), pos_, kept);
    pos_ = buffer_.data();
    const std::size_t got = fill(buffer_.data() + kept, buffer_.size() - kept);
    end_ = buffer_.data() + kept + got;
    buffer_.data()[kept + got] = '\0';
    ended_ = got == 0;
  }
  return true;
}

void Scanner::skipspace() {
  for (;;) {
    while (pos_ != end_ && kind(*pos_) == space) {
      ++pos_;
    }
    if (pos_ != end_ || !ensure(1)) {
      return;
    }
  }
}

bool Scanner::startslow() {
  const bool indexed = tokens_.startsleft() != 0;
  // Past the last start, the buffered input holds only white space.
  const char *from = indexed ? tokens_.peek() : end_;
  assert(position() <= from);
  pos_ = from;
  return indexed;
}

void Scanner::endslow(bool indexed, std::size_t fills) {
  // Tested first, because after a refill the cursor's pointer no longer matches the bytes.
  if (fills != fills_ || !indexed) {
    tokens_.restart(pos_);
    return;
  }
  if (pos_ == tokens_.peek()) {
    return; // no conversion: the token stays the next one
  }
  // After "12" of "12abc", pos_ is at the 'a', and the index resumes there instead of skipping the
  // token.
  if (pos_ == end_ || kind(*pos_) == space) {
    tokens_.skip(1);
  } else if (!tokens_.resume(pos_)) {
    tokens_.restart(pos_);
  }
}

std::optional<std::int32_t> Scanner::readintslow() {
  const std::size_t fills = fills_;
  const bool indexed = startslow();
  const std::optional<std::int32_t> value = readintbybytes();
  endslow(indexed, fills);
  return value;
}

std::optional<std::int32_t> Scanner::readmanyat(const char *p, bool negative) {
  // The sentinel ends every run of digits, and sixteen bytes from it can be
  // read.
  const char *q = p;
  std::uint64_t ends = 0;
  while ((ends = nondigits(load8(q))) == 0) {
    q += 8;
  }
  q += lowestbyte(ends);
  // Nothing has been consumed yet, so the general path can start over from the token, sign
  // included.
  if (q == end_) {
    return readintslow(); // the number may go on after a refill
  }
  const char *significant = p;
  while (significant != q && *significant == '0') {
    ++significant;
  }
  // More than ten digits after the leading zeros saturate.
  std::uint64_t magnitude = cap;
  // Ten digits fit easily in 64 bits: "-00002147483649" gives 2147483649, which saturate then
  // clamps to INT32_MIN.
  if (q - significant <= 10) {
    magnitude = 0;
    for (const char *at = significant; at != q; ++at) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(*at - '0');
    }
  }
  if (kind(*q) == space) {
    tokens_.skip(1);
  } else {
    resumeat(q);
  }
  return saturate(magnitude, negative);
}

std::optional<std::int32_t> Scanner::readintbybytes() {
  skipspace();
  if (!ensure(1)) {
    return std::nullopt;
  }
  const bool negative = *pos_ == '-';
  if (negative || *pos_ == '+') {
    // pos_ stays on the sign until a digit is seen after it, so a lone sign remains unread.
    if (!ensure(2) || kind(pos_[1]) != Kind::digit) {
      return std::nullopt;
    }
    ++pos_;
  } else if (kind(*pos_) != digit) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  do {
    while (pos_ != end_ && kind(*pos_) == digit) {
      // Capping at each digit keeps the product from overflowing however long the number; once at
      // the cap, it stays there.
      magnitude = std::min(magnitude * 10 + static_cast<std::uint64_t>(*pos_ - '0'), cap);
      ++pos_;
    }
  } while (pos_ == end_ && ensure(1));
  return saturate(magnitude, negative);
}

void Scanner::readwordslow(char *word, std::size_t capacity) {
  const std::size_t fills = fills_;
  const bool indexed = startslow();
  readwordbybytes(word, capacity);
  endslow(indexed, fills);
}

void Scanner::readwordbybytes(char *word, std::size_t capacity) {
  skipspace();
  std::size_t stored = 0;
  const std::size_t limit = capacity - 1;
  do {
    const char *start = pos_;
    while (pos_ != end_ && kind(*pos_) != space) {
      ++pos_;
    }
    // Copied before ensure can overwrite the buffer. With a capacity of 16, a word split 12 and 8
    // stores 12 bytes, then 3; the rest is consumed but dropped.
    const std::size_t run = std::min(static_cast<std::size_t>(pos_ - start), limit - stored);
    std::memcpy(word + stored, start, run);
    stored += run;
  } while (pos_ == end_ && ensure(1));
  word[stored] = '\0';
}
