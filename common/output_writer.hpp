#pragma once

#include "byte_lanes.hpp"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

// Buffered standard output: text is gathered in a caller-owned buffer and
// written to a file descriptor with write(2) when the buffer fills and at
// flush().
class Writer {
public:
  // Lines of a bounded length written straight into the buffer through a
  // cursor, with one room check per line and none per piece; the text joins
  // the buffered text at each flush and when the lines go out of scope.
  class Lines {
  public:
    Lines(const Lines &) = delete;
    Lines &operator=(const Lines &) = delete;
    ~Lines() { commit(); }

    // Starts a line, of at most the length the lines were made for.
    void next() {
      if (at_ > last_) {
        commit();
        writer_.flush();
        at_ = writer_.buffer_.data();
      }
#ifndef NDEBUG
      start_ = at_;
#endif
    }

    void put(char c) {
      stores(1);
      *at_++ = c;
    }

    void put(std::string_view text) {
      stores(text.size());
      std::memcpy(at_, text.data(), text.size());
      at_ += text.size();
    }

    // The first `length` bytes of `bytes`, copied in one fixed-size move of
    // sixteen bytes or of all of them, which needs room for all.
    template <std::size_t size> void putprefix(const char (&bytes)[size], std::size_t length) {
      static_assert(size >= 16);
      stores(size);
      if (length < 16) {
        std::memcpy(at_, bytes, 16);
      } else {
        std::memcpy(at_, bytes, size);
      }
      at_ += length;
    }

    // "%d"
    void putint(std::int32_t value);

  private:
    friend class Writer;
    Lines(Writer &writer, std::size_t most)
        : writer_(writer), at_(writer.buffer_.data() + writer.pos_),
          last_(writer.buffer_.data() + (writer.buffer_.size() - most))
#ifndef NDEBUG
          ,
          start_(at_), most_(most)
#endif
    {
    }

    void commit() { writer_.pos_ = static_cast<std::size_t>(at_ - writer_.buffer_.data()); }

    // `magnitude` (below 10^6) in decimal; stores eight bytes.
    void putsixdigits(std::uint32_t magnitude);

    // `magnitude` (below 10^8) in decimal; stores eight bytes.
    void puteightdigits(std::uint32_t magnitude);

    // Checks, in debug builds, that storing `bytes` more keeps the line
    // within the length the lines were made for. (Only debug builds use the
    // members, hence the exemption.)
    // NOLINTNEXTLINE(readability-convert-member-functions-to-static)
    void stores([[maybe_unused]] std::size_t bytes) const {
      assert(static_cast<std::size_t>(at_ - start_) + bytes <= most_);
    }

    Writer &writer_;
    char *at_;
    char *last_; // the last place where a line has room
#ifndef NDEBUG
    const char *start_;
    std::size_t most_;
#endif
  };

  // The longest text of "%d", and the most bytes putint() stores.
  static constexpr std::size_t intwidth = 11;

  Writer(std::span<char> buffer, int fd);

  // Lines of at most `most` bytes each, no more than the buffer holds. No
  // other output may be written while they are in use.
  Lines lines(std::size_t most) { return Lines(*this, most); }

  void put(std::string_view text);

  // Hands the buffered text on. After a write error further output is
  // dropped.
  void flush();

  // Whether a write has failed, so that nothing more will be written.
  bool failed() const { return failed_; }

private:
  std::span<char> buffer_;
  std::size_t pos_ = 0;
  int fd_;
  bool failed_ = false;
};

// The text of every number below 10000 as four digits, leading zeros
// included, the first digit in the lowest byte.
inline constexpr std::array<std::uint32_t, 10000> fourdigits = [] {
  std::array<std::uint32_t, 10000> texts{};
  for (std::uint32_t n = 0; n < 10000; ++n) {
    texts[n] = (0x30 + n / 1000) | (0x30 + n / 100 % 10) << 8 | (0x30 + n / 10 % 10) << 16 |
               (0x30 + n % 10) << 24;
  }
  return texts;
}();

// The text of every number below 1000 as three digits, leading zeros
// included, the first digit in the lowest byte. Numbers below 10^6 use only
// this table, small enough to stay in the nearest cache while the nodes
// stream past; the larger one would miss it.
inline constexpr std::array<std::uint32_t, 1000> threedigits = [] {
  std::array<std::uint32_t, 1000> texts{};
  for (std::uint32_t n = 0; n < 1000; ++n) {
    texts[n] = (0x30 + n / 100) | (0x30 + n / 10 % 10) << 8 | (0x30 + n % 10) << 16;
  }
  return texts;
}();

inline void Writer::Lines::putsixdigits(std::uint32_t magnitude) {
  // The leading zeros are the lowest bytes that are '0', but for the last.
  std::uint64_t text = threedigits[magnitude / 1000] | std::uint64_t{threedigits[magnitude % 1000]}
                                                           << 24;
  const std::size_t leading = lowestbyte((text - 0x303030303030) | std::uint64_t{1} << 40);
  text >>= 8 * leading;
  stores(sizeof text);
  std::memcpy(at_, &text, sizeof text);
  at_ += 6 - leading;
}

// The eight digits of `magnitude` (below 10^8), leading zeros included, the
// first in the lowest byte.
inline std::uint64_t eightdigittext(std::uint32_t magnitude) {
  return fourdigits[magnitude / 10000] | std::uint64_t{fourdigits[magnitude % 10000]} << 32;
}

inline void Writer::Lines::puteightdigits(std::uint32_t magnitude) {
  // The leading zeros are the lowest bytes that are '0', but for the last.
  std::uint64_t text = eightdigittext(magnitude);
  const std::size_t leading = lowestbyte((text - 0x3030303030303030) | std::uint64_t{1} << 56);
  text >>= 8 * leading;
  stores(sizeof text);
  std::memcpy(at_, &text, sizeof text);
  at_ += 8 - leading;
}

inline void Writer::Lines::putint(std::int32_t value) {
  // Work on the magnitude as unsigned so that INT32_MIN needs no special case.
  // The sign without a branch: random signs would defeat prediction.
  const bool negative = value < 0;
  auto magnitude = static_cast<std::uint32_t>(value);
  magnitude = negative ? 0U - magnitude : magnitude;
  stores(1);
  *at_ = '-';
  at_ += negative;
  if (magnitude < 1000000) {
    putsixdigits(magnitude);
    return;
  }
  if (magnitude < 100000000) {
    puteightdigits(magnitude);
    return;
  }
  // Nine or ten digits: the first one or two (at most 42), then eight.
  const std::uint32_t top = magnitude / 100000000;
  if (top >= 10) {
    put(static_cast<char>('0' + top / 10));
  }
  put(static_cast<char>('0' + top % 10));
  const std::uint64_t text = eightdigittext(magnitude % 100000000);
  stores(sizeof text);
  std::memcpy(at_, &text, sizeof text);
  at_ += sizeof text;
}
