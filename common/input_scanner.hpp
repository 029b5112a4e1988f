#pragma once

#include "branchless_choice.hpp"
#include "byte_lanes.hpp"
#include "padded_buffer.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

// Reads decimal integers and white-space-delimited words the way the
// formatted conversions "%d" and "%s" do in the C locale, with one
// difference: a conversion that fails consumes nothing but leading white
// space (a lone sign stays unread). Input comes in from a file descriptor
// through a caller-owned buffer.
//
// The byte after the buffered input is always a zero sentinel, and sixteen
// bytes from it can be read (the buffer's padding), so the usual case of a
// token wholly inside the buffer is scanned eight or sixteen bytes at a time
// without bounds checks; a token that reaches the end of the buffer takes
// the general path.
class Scanner {
public:
  // Reads `fd` with read(2), at most `buffer.room()` bytes at a time;
  // `buffer` must have room for at least 2.
  Scanner(BufferBytes buffer, int fd);

  // "%d": skips white space, then takes an optional sign and decimal digits.
  // Out-of-range values saturate to INT32_MIN or INT32_MAX, with every digit
  // consumed. Returns false and leaves `value` unchanged when no digit follows.
  bool readint(std::int32_t &value) {
    const char *p = pastspace();
    return readintat(p, value);
  }

  // What a pair usually holds, which decides the fast path tried first.
  enum class PairShape { twodigits, digitandnumber };

  // "%d %d": two integers, the second attempted only when the first was
  // converted; returns how many were. The white space between them is
  // skipped as "%d" skips it, so this reads what two requests "%d" would.
  template <PairShape shape> int readpair(std::int32_t &first, std::int32_t &second) {
    // The commonest case: the pair starts the next line, with a single
    // digit first. A digit is 0x3N with N at most 9, which adding 6 does
    // not carry into 0x10.
    const std::uint64_t line = load8(pos_);
    if constexpr (shape == PairShape::twodigits) {
      if ((line & 0xFFF0FFF0FF) == layout_.ownline &&
          (((line & 0x0F000F00) + 0x06000600) & 0x10001000) == 0) {
        first = static_cast<std::int32_t>(line >> 8 & 0xF);
        second = static_cast<std::int32_t>(line >> 24 & 0xF);
        pos_ += 4;
        return 2;
      }
    } else {
      if ((line & 0xFFF0FF) == layout_.ownlinestart && (((line & 0x0F00) + 0x0600) & 0x1000) == 0) {
        first = static_cast<std::int32_t>(line >> 8 & 0xF);
        const char *p = pos_ + 3;
        pos_ += 2;
        return readintat(p, second) ? 2 : 1;
      }
    }
    // Otherwise a pair laid out as the general path last learnt: first with
    // the white space before it, as one word, when that has kept its length.
    if (layout_.whole) {
      if ((line & layout_.mask) == layout_.bytes &&
          (((line & layout_.digits) + layout_.sixes) & 0x1010101010101010) == 0) {
        first = static_cast<std::int32_t>(line >> layout_.shift & 0xF);
        if constexpr (shape == PairShape::twodigits) {
          second = static_cast<std::int32_t>(line >> (layout_.shift + 16) & 0xF);
          pos_ += layout_.length;
          return 2;
        } else {
          const char *p = pos_ + layout_.length + 1;
          pos_ += layout_.length;
          return readintat(p, second) ? 2 : 1;
        }
      }
      // White space of another length before this pair turns the first try
      // off, and the own line's with it: indented lines go straight past
      // their white space, also where it is a line end alone. A pair that
      // the input's end cuts off keeps both.
      if (end_ - pos_ >= 8) {
        layout_.whole = false;
        layout_.tryownline(false);
      }
    }
    // Then past white space of any kind and length: single digits, each
    // followed by the same byte of white space as there.
    const char *p = firstnonspace(pos_);
    const std::uint32_t four = load4(p);
    if constexpr (shape == PairShape::twodigits) {
      if ((four & innermask<shape>()) == layout_.inner &&
          (((four & innerdigits<shape>()) + 0x00060006) & 0x00100010) == 0) {
        first = static_cast<std::int32_t>(four & 0xF);
        second = static_cast<std::int32_t>(four >> 16 & 0xF);
        pos_ = p + 3;
        return 2;
      }
    } else {
      if ((four & innermask<shape>()) == layout_.inner &&
          (((four & innerdigits<shape>()) + 6) & 0x10) == 0) {
        first = static_cast<std::int32_t>(four & 0xF);
        pos_ = p + 1;
        return readintat(p + 2, second) ? 2 : 1;
      }
    }
    const Pair pair = readpairat<shape>(p, {0, first, second});
    first = pair.first;
    second = pair.second;
    return pair.count;
  }

  // "%s": skips white space, then consumes the whole word. Its first
  // `capacity` - 1 bytes are stored in `word`, followed by a zero byte; an
  // empty word (end of input) stores just the zero byte. `capacity` is at
  // least 16; bytes of `word` after the zero byte may change.
  void readword(char *word, std::size_t capacity) {
    const char *p = pastspace();
    // The first byte below 0x21 ends the word unless it is a control
    // character other than white space; the sentinel always stops the scan.
    const char *q = p;
    unsigned low = 0;
    while ((low = bytesbelow16<0x21>(q)) == 0) {
      q += 16;
    }
    q += __builtin_ctz(low);
    if (kind(*q) != space) {
      // The sentinel, a zero byte or another control byte inside the word.
      readwordslow(word, capacity);
      return;
    }
    const std::size_t length = std::min(static_cast<std::size_t>(q - p), capacity - 1);
    copyword(word, p, length);
    word[length] = '\0';
    pos_ = q;
  }

  // Moves a seekable descriptor's offset back over the bytes read ahead but
  // not consumed, so that it stands just after the last byte a conversion
  // took; a token's ending byte is not taken. Elsewhere (a pipe, a
  // terminal, text) nothing changes.
  void giveback();

private:
  enum Kind : unsigned char { other, space, digit, zero };
  static constexpr std::uint64_t cap = std::uint64_t{1} << 31;
  // A pair on a line of its own, lowest byte first: a line end, a digit's
  // high half and a blank, and for two digits the same again.
  static constexpr std::uint64_t ownlinebytes = 0x203020300A;
  // The highest bit, which no pattern of a pair compares: a word with it set
  // matches no masked pair.
  static constexpr std::uint64_t nomatch = std::uint64_t{1} << 63;
  static constexpr std::uint32_t nomatch32 = std::uint32_t{1} << 31;
  // The bits of a pair's bytes from its first digit on that its learnt
  // layout fixes, lowest byte first: a digit's high half and the byte of
  // white space after it, for two digits twice; and the digits' low halves.
  template <PairShape shape> static constexpr std::uint32_t innermask() {
    return shape == PairShape::twodigits ? 0xFFF0FFF0 : 0xFFF0;
  }
  template <PairShape shape> static constexpr std::uint32_t innerdigits() {
    return shape == PairShape::twodigits ? 0x000F000F : 0x0F;
  }
  static constexpr std::array<std::uint64_t, 3> tens = {1, 10, 100};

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
  static bool isdigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
  static bool isspace(char c) { return kind(c) == space; }

  // The first byte from pos_ on that is not white space; the sentinel stops
  // the scan. Tokens are most often apart by one byte of white space, which
  // is stepped over without a branch; a longer run is scanned sixteen or
  // eight bytes at a time.
  const char *pastspace() const {
    const char *p = pos_ + static_cast<std::size_t>(isspace(*pos_));
    return isspace(*p) ? firstnonspace(p) : p;
  }

  // Copies `length` bytes of a word that ends inside the buffer, sixteen at
  // a time, the last sixteen overlapping the ones before. A word of at most
  // sixteen bytes is copied as sixteen: the bytes after it are still in the
  // buffer or its padding.
  static void copyword(char *word, const char *from, std::size_t length) {
    std::memcpy(word, from, 16);
    if (length <= 16) {
      return;
    }
    for (std::size_t at = 16; at + 16 < length; at += 16) {
      std::memcpy(word + at, from + at, 16);
    }
    std::memcpy(word + length - 16, from + length - 16, 16);
  }

  // The value of eight decimal digits, the first in the lowest byte. Each
  // step joins neighbouring lanes: multiplying by 1 + (10 << 8) (2561) adds
  // ten times each digit to the next one up, giving two-digit values in
  // every other byte; 1 + (100 << 16) (6553601) joins those into four-digit
  // values, and 1 + (10000 << 32) (42949672960001) those into the
  // eight-digit value, which the shift brings down.
  static std::uint64_t eightdigits(std::uint64_t chunk) {
    chunk = (chunk & 0x0F0F0F0F0F0F0F0F) * 2561 >> 8;
    chunk = (chunk & 0x00FF00FF00FF00FF) * 6553601 >> 16;
    return (chunk & 0x0000FFFF0000FFFF) * 42949672960001 >> 32;
  }

  // The signed value of a magnitude, saturated to the signed 32-bit range.
  // In arithmetic, which compilers leave without a branch: random signs
  // would defeat prediction. `sign` is all ones for a negative value.
  static std::int32_t saturate(std::uint64_t magnitude, bool negative) {
    const std::uint64_t one = negative ? 1 : 0;
    const std::uint64_t sign = 0 - one;
    const std::uint64_t clamped = std::min(magnitude, cap - 1 + one);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>((clamped ^ sign) - sign));
  }

  // Marks the high bit of the lowest byte of `chunk` that is not a decimal
  // digit, and possibly of later ones. A byte is a digit when subtracting
  // '0' does not borrow below zero and adding 0x46 does not carry it past
  // 0x7F, that is when it lies in 0x30..0x39; either failure sets the byte's
  // high bit. Borrows and carries only disturb the bytes above the lowest one
  // so marked.
  static std::uint64_t nondigits(std::uint64_t chunk) {
    return ((chunk - 0x3030303030303030) | (chunk + 0x4646464646464646)) & highbits;
  }

  // Learns the layout of a pair that starts at `p` after the white space
  // from pos_, with single digits each followed by one byte of white space.
  // A pair right at pos_, as the first one of an input often is, says
  // nothing of the white space between pairs and is not learnt from.
  template <PairShape shape> void learn(const char *p) {
    const auto run = static_cast<std::size_t>(p - pos_);
    if (run == 0) {
      return;
    }
    layout_.inner = load4(p) & innermask<shape>();
    layout_.tryownline(true);
    // Tried first when the white space before the pair and the pair fit in
    // one word.
    layout_.whole = run <= 4;
    if (!layout_.whole) {
      return;
    }
    const unsigned shift = 8 * static_cast<unsigned>(run);
    const std::uint64_t digits = innerdigits<shape>();
    layout_.mask = ((std::uint64_t{1} << shift) - 1) | std::uint64_t{innermask<shape>()} << shift;
    layout_.bytes = load8(pos_) & layout_.mask;
    layout_.digits = digits << shift;
    layout_.sixes = (digits & 0x00060006) << shift;
    layout_.shift = shift;
    layout_.length = (shape == PairShape::twodigits ? 3 : 1) + run;
  }

  // How many numbers of a pair were converted, and the pair's targets.
  struct Pair {
    int count;
    std::int32_t first;
    std::int32_t second;
  };

  // "%d %d" from `p`, which is past the white space after pos_, into `pair`,
  // which comes back by value so that the caller's targets need no address;
  // the count comes back 0 when nothing was converted. A single
  // digit followed by one byte of white space and another such digit, or a
  // number, teaches the fast path that layout. Out of line, so that the
  // fast paths stay small enough to be inlined where nodes are built.
  template <PairShape shape> [[gnu::noinline]] Pair readpairat(const char *p, Pair pair) {
    if (isdigit(p[0]) && isspace(p[1])) {
      pair.first = static_cast<std::int32_t>(p[0] & 0xF);
      const char *q = p + 2;
      if (isspace(*q)) {
        q = firstnonspace(q);
      }
      const bool oneapart = q == p + 2;
      if constexpr (shape == PairShape::twodigits) {
        if (isdigit(q[0]) && isspace(q[1])) {
          pair.second = static_cast<std::int32_t>(q[0] & 0xF);
          if (oneapart) {
            learn<shape>(p);
          }
          pos_ = q + 1;
          pair.count = 2;
          return pair;
        }
      } else if (oneapart) {
        learn<shape>(p);
      }
      pos_ = p + 1;
      pair.count = readintat(q, pair.second) ? 2 : 1;
      return pair;
    }
    pos_ = p;
    if (!readintat(p, pair.first)) {
      return pair;
    }
    pair.count = readint(pair.second) ? 2 : 1;
    return pair;
  }

  // "%d" from `p`, which is past any white space after pos_ or, when it is
  // not, takes the general path, which starts again from pos_.
  bool readintat(const char *p, std::int32_t &value) {
    const bool negative = *p == '-';
    if (negative || *p == '+') {
      ++p;
    }
    const std::uint64_t chunk = load8(p);
    const std::uint64_t ends = nondigits(chunk);
    if ((ends & 0x80) != 0) {
      // No digit: no number, a lone sign, or the end of the buffer.
      return readintslow(value);
    }
    if (ends == 0) {
      return readlongat(p, negative, chunk, value);
    }
    // The high bit of the first byte that is not a digit: 8 x length + 7.
    const auto ending = static_cast<unsigned>(__builtin_ctzll(ends));
    const char *q = p + ending / 8;
    if (q == end_) {
      return readintslow(value); // the number may go on after a refill
    }
    pos_ = q;
    // At most seven digits, shifted up to the highest bytes: always in range.
    // Random signs would defeat a branch.
    const auto magnitude = static_cast<std::int32_t>(eightdigits(chunk << (71 - ending)));
    value = choose(negative, -magnitude, magnitude);
    return true;
  }

  // "%d" of eight to ten digits from `p`, the first eight of which are
  // `chunk`, after a sign when `negative`; more digits take the general
  // path, and so does a number that reaches the end of the buffer.
  bool readlongat(const char *p, bool negative, std::uint64_t chunk, std::int32_t &value) {
    const std::uint64_t more = load8(p + 8);
    // The first byte after the eighth digit that is not one, among the
    // next three.
    const std::uint64_t ends = nondigits(more) & 0x808080;
    if (ends == 0) {
      return readintslow(value); // eleven digits or more
    }
    // 8 x (digits after the eighth) + 7.
    const auto ending = static_cast<unsigned>(__builtin_ctzll(ends));
    const char *q = p + 8 + ending / 8;
    if (q == end_) {
      return readintslow(value); // the number may go on after a refill
    }
    pos_ = q;
    // The digits after the eighth, none to two, as a two-digit number: the
    // last of them shifted into the second byte, the tens into the first.
    const std::uint64_t tail = (more << (23 - ending)) & 0x0F0F;
    const std::uint64_t magnitude =
        eightdigits(chunk) * tens[ending / 8] + (tail & 0xF) * 10 + (tail >> 8);
    value = saturate(magnitude, negative);
    return true;
  }

  // The general path of "%d", which takes and refills the buffer. Its result
  // comes back by value, so that callers' targets need no address.
  std::optional<std::int32_t> readintslow();
  bool readintslow(std::int32_t &value) {
    const std::optional<std::int32_t> read = readintslow();
    if (read) {
      value = *read;
    }
    return read.has_value();
  }
  void readwordslow(char *word, std::size_t capacity);
  void skipspace();
  // Makes at least `count` bytes available unless the input ends first;
  // returns whether they are.
  bool ensure(std::size_t count);
  std::size_t fill(char *into, std::size_t room) const;

  // How the pairs are laid out, as the general path learnt from the last
  // pair it read as single digits each followed by one byte of white space.
  struct PairLayout {
    // The pair's bytes from its first digit on, lowest first: a digit's high
    // half and the byte of white space after it, and for two digits the same
    // again (the lower two alone for a digit and a number). Nothing matches
    // it until a layout is learnt.
    std::uint32_t inner = 1;
    // The bytes of a pair on a line of its own (the lower three for a digit
    // and a number), or a bit above the compared ones, which matches none.
    std::uint64_t ownline = ownlinebytes;
    std::uint32_t ownlinestart = ownlinebytes & 0xFFFFFF;
    // Turns the own-line try on or off for both shapes.
    void tryownline(bool on) {
      ownline = on ? ownlinebytes : nomatch;
      ownlinestart = on ? ownlinebytes & 0xFFFFFF : nomatch32;
    }
    // The same bytes with the white space before them, as one word from
    // where that starts: which bits to compare, what they hold, the digits'
    // low halves and six at each, where the first digit lies (in bits) and
    // the bytes up to the pair's end (through the first digit for a digit
    // and a number).
    bool whole = false;
    std::uint64_t mask = 0;
    std::uint64_t bytes = 0;
    std::uint64_t digits = 0;
    std::uint64_t sixes = 0;
    unsigned shift = 0;
    std::size_t length = 0;
  };
  PairLayout layout_;
  std::span<char> buffer_;
  const char *pos_;
  const char *end_;
  int fd_;
  bool ended_ = false;
};
