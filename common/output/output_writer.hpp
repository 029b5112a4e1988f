#pragma once

#include "number_text.hpp"
#include "padded_buffer.hpp"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

// Up to `most` lines, each two bytes and "%d" of a value and a newline,
// gathered to be written at once (Writer::Lines::put): a batch so long that
// the test whether it is full is rarely true. The caller keeps the count of
// lines gathered, which the compiler can then hold in a register.
class NumberLines {
public:
  // The longest such line.
  static constexpr std::size_t width = 2 + 11 + 1;

  // The most lines a batch holds, a multiple of numberbatch.
  static constexpr std::size_t most = 128 * numberbatch;

  // The prefix of a line of the bytes `first` and `second`, the first in the
  // lowest byte.
  static constexpr std::uint32_t prefix(char first, char second) {
    return static_cast<unsigned char>(first) | static_cast<unsigned char>(second) << 8 |
           std::uint32_t{'-'} << 16;
  }

  // Makes line `line` (below `most`) the prefix `prefix` and `value`;
  // returns how many lines are gathered: `line` + 1 when `keep`, else `line`.
  std::size_t addif(std::size_t line, bool keep, std::uint32_t prefix, std::int32_t value) {
    prefixes_[line] = prefix;
    values_[line] = value;
    return line + static_cast<std::size_t>(keep);
  }

private:
  friend class Writer;
  std::uint32_t prefixes_[most]{};
  std::int32_t values_[most]{};
};

// Buffered standard output: text is gathered in a caller-owned buffer and
// written to a file descriptor with write(2) when the buffer fills and at
// flush().
class Writer {
public:
  // Lines of a bounded length written straight into the buffer, with one
  // room check per line and none per piece. The caller keeps the cursor, a
  // plain pointer that the compiler can hold in a register: every call
  // takes it and returns it moved on. The text up to the cursor joins the
  // buffered text at each flush and at finish().
  class Lines {
  public:
    Lines(const Lines &) = delete;
    Lines &operator=(const Lines &) = delete;

    // Where the first line starts.
    char *start() const { return writer_.buffer_.data() + writer_.pos_; }

    // Starts a line, of at most the length the lines were made for, at `at`
    // or, when too little room is left there, after writing what is before.
    char *next(char *at) {
      if (at > last_) [[unlikely]] {
        at = drainat(at);
      }
#ifndef NDEBUG
      start_ = at;
#endif
      return at;
    }

    char *put(char *at, char c) const {
      stores(at, 1);
      *at = c;
      return at + 1;
    }

    char *put(char *at, std::string_view text) const {
      stores(at, text.size());
      std::memcpy(at, text.data(), text.size());
      return at + text.size();
    }

    // The first `length` bytes of `bytes`, copied in one fixed-size move of
    // all of them, which needs room for all.
    template <std::size_t size>
    char *putprefix(char *at, const char (&bytes)[size], std::size_t length) const {
      assert(length < size);
      stores(at, size);
      std::memcpy(at, bytes, size);
      return at + length;
    }

    // putprefix() of a `length` below sixteen: one move of sixteen bytes,
    // which needs room for them.
    template <std::size_t size>
    char *putshortprefix(char *at, const char (&bytes)[size], std::size_t length) const {
      static_assert(size >= 16);
      assert(length < 16);
      stores(at, 16);
      std::memcpy(at, bytes, 16);
      return at + length;
    }

    // "%d", out of line (writeint): for lines that are rare in their loop,
    // which then keeps its registers.
    char *putint(char *at, std::int32_t value) const;

    // A line of a batch's form (NumberLines) alone: the two bytes of
    // `prefix` (NumberLines::prefix), "%d" of `value` and a newline; inline,
    // by the three-digit table, for a loop whose every line has a number.
    char *putnumberline(char *at, std::uint32_t prefix, std::int32_t value) const;

    // The first `count` lines of `batch`, with one room check for all; they
    // may start at `at` whatever the length the lines were made for.
    char *put(char *at, const NumberLines &batch, std::size_t count);

    // Ends the lines at `at`: the text before it joins the buffered text,
    // and the writer takes other output again.
    void finish(const char *at) {
      writer_.pos_ = writer_.offset(at);
      writer_.closelines();
    }

  private:
    friend class Writer;
    Lines(Writer &writer, std::size_t most)
        : writer_(writer), last_(writer.buffer_.data() + (writer.buffer_.size() - most))
#ifndef NDEBUG
          ,
          start_(start()), most_(most)
#endif
    {
    }

    // Writes the buffered text up to `at` and returns where the buffer
    // starts. Out of line, so that the loops that write lines keep no
    // registers for the writer.
    char *drainat(char *at);

    // `magnitude` (below 10^6) in decimal; stores eight bytes.
    char *putsixdigits(char *at, std::uint32_t magnitude) const;

    // `magnitude` (10^6 or more) in decimal; stores at most ten bytes.
    char *putlarge(char *at, std::uint32_t magnitude) const;

    // put(at, batch, count) where the buffer's room after `at` is too small.
    char *putafterdrain(char *at, const NumberLines &batch, std::size_t count);

    // Copies `length` bytes of `text` to `at`, writing the buffered text
    // whenever the buffer is full.
    char *spill(char *at, const char *text, std::size_t length);

    // Checks, in debug builds, that storing `bytes` at `at` keeps the line
    // within the length the lines were made for. (Only debug builds use the
    // members, hence the exemption.)
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
    void stores([[maybe_unused]] const char *at, [[maybe_unused]] std::size_t bytes) const {
      assert(static_cast<std::size_t>(at - start_) + bytes <= most_);
    }

    Writer &writer_;
    char *last_; // the last place where a line has room
#ifndef NDEBUG
    const char *start_;
    std::size_t most_;
#endif
  };

  // The longest text of "%d", and the most bytes putint() stores.
  static constexpr std::size_t intwidth = 11;

  // The least room a writer's buffer has, and so the longest line that
  // lines() can be asked for.
  static constexpr std::size_t linesroom = 64;

  // Writes to `fd` through the room of `buffer`, at least `linesroom`.
  Writer(BufferBytes buffer, int fd);

  // Lines of at most `most` bytes each. While they are open, which debug
  // builds check, no other output may be written: the writer's own position
  // is stale until their finish().
  template <std::size_t most> Lines lines() {
    static_assert(most <= linesroom, "a line fits in any writer's buffer");
    openlines();
    return Lines(*this, most);
  }

  void put(std::string_view text);

  // Hands the buffered text on. After a write error further output is
  // dropped.
  void flush();

  // Whether a write has failed, so that nothing more will be written.
  bool failed() const { return failed_; }

private:
  std::size_t offset(const char *at) const { return static_cast<std::size_t>(at - buffer_.data()); }

  // Writes the buffered text, whether or not lines are open.
  void drain();

  // Whether lines are open, kept by debug builds alone. (Only debug builds
  // use the member, hence the exemptions.)
  // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
  void openlines() {
#ifndef NDEBUG
    assert(!linesopen_);
    linesopen_ = true;
#endif
  }
  // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
  void closelines() {
#ifndef NDEBUG
    assert(linesopen_);
    linesopen_ = false;
#endif
  }
  // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
  void nolinesopen() const {
#ifndef NDEBUG
    assert(!linesopen_);
#endif
  }

  std::span<char> buffer_;
  std::size_t pos_ = 0;
  int fd_;
  bool failed_ = false;
#ifndef NDEBUG
  bool linesopen_ = false;
#endif
};

// The text of every number below 1000 as three digits, leading zeros
// included, the first digit in the lowest byte. Numbers below 10^6 use only
// this table, small enough to stay in the nearest cache while the nodes
// stream past.
inline constexpr std::array<std::uint32_t, 1000> threedigits = [] {
  std::array<std::uint32_t, 1000> texts{};
  for (std::uint32_t n = 0; n < 1000; ++n) {
    texts[n] = (0x30 + n / 100) | (0x30 + n / 10 % 10) << 8 | (0x30 + n % 10) << 16;
  }
  return texts;
}();

// The six digits of `magnitude` (below 10^6), leading zeros included, the
// first in the lowest byte.
inline std::uint64_t sixdigittext(std::uint32_t magnitude) {
  return threedigits[magnitude / 1000] | std::uint64_t{threedigits[magnitude % 1000]} << 24;
}

// The text of every number below 1000 as threedigits has it, and a newline
// after it.
inline constexpr std::array<std::uint32_t, 1000> threedigitsline = [] {
  std::array<std::uint32_t, 1000> texts = threedigits;
  for (std::uint32_t &text : texts) {
    text |= std::uint32_t{'\n'} << 24;
  }
  return texts;
}();

// sixdigittext(magnitude) and a newline after it.
inline std::uint64_t sixdigitline(std::uint32_t magnitude) {
  return threedigits[magnitude / 1000] | std::uint64_t{threedigitsline[magnitude % 1000]} << 24;
}

// How many of the six digits `text` begins with are leading zeros: the
// lowest bytes that are '0', but for the last digit, from which one less
// than '0' is taken, so that it is never zero. No byte borrows from the
// next: each is at least what is taken from it.
inline std::size_t sixdigitzeros(std::uint64_t text) { return lowestbyte(text - 0x2F3030303030); }

inline char *Writer::Lines::putsixdigits(char *at, std::uint32_t magnitude) const {
  const std::uint64_t text = sixdigittext(magnitude);
  const std::size_t leading = sixdigitzeros(text);
  const std::uint64_t digits = text >> 8 * leading;
  stores(at, sizeof digits);
  store8(at, digits);
  return at + (6 - leading);
}

inline char *Writer::Lines::putlarge(char *at, std::uint32_t magnitude) const {
  // The millions (1 to 4294, at most four digits, so their eight-byte store
  // ends within the ten), then six digits.
  at = putsixdigits(at, magnitude / 1000000);
  const std::uint64_t rest = sixdigittext(magnitude % 1000000);
  storelow(at, rest, 6);
  return at + 6;
}

inline char *Writer::Lines::putint(char *at, std::int32_t value) const {
  stores(at, intwidth);
  return writeint(at, value);
}

inline char *Writer::Lines::putnumberline(char *at, std::uint32_t prefix,
                                          std::int32_t value) const {
  // The prefix and its '-' in one store, the '-' kept by stepping over it;
  // the sign in arithmetic, which compilers leave without a branch, since
  // random signs would defeat prediction. `sign` is all ones for a negative
  // value and the magnitude is unsigned, so that INT32_MIN needs no special
  // case. The magnitude is made here as magnitude() makes it, so that the
  // step over the '-' shares its sign: calling it costs two instructions a
  // line more.
  stores(at, 4);
  store4(at, prefix);
  const auto sign = static_cast<std::uint32_t>(value >> 31);
  const std::uint32_t absolute = (static_cast<std::uint32_t>(value) ^ sign) - sign;
  at += 2 + (sign & 1);
  if (absolute < 1000000) [[likely]] {
    // The newline rides after the six digits.
    const std::uint64_t text = sixdigitline(absolute);
    const std::size_t leading = sixdigitzeros(text);
    stores(at, 8);
    store8(at, text >> 8 * leading);
    return at + (7 - leading);
  }
  stores(at, 11);
  at = putlarge(at, absolute);
  *at = '\n';
  return at + 1;
}

inline char *Writer::Lines::put(char *at, const NumberLines &batch, std::size_t count) {
  if (numberlinesroom(count) > writer_.buffer_.size() - writer_.offset(at)) [[unlikely]] {
    return putafterdrain(at, batch, count);
  }
  char *made = writenumberlines(at, batch.prefixes_, batch.values_, count);
  assert(static_cast<std::size_t>(made - at) <= count * NumberLines::width);
  return made;
}
