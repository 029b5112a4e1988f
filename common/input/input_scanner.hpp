#pragma once

#include "branchless_choice.hpp"
#include "byte_lanes.hpp"
#include "digit_lanes.hpp"
#include "padded_buffer.hpp"
#include "token_index.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

// Reads decimal integers and white-space-delimited words the way the
// formatted conversions "%d" and "%s" do in the C locale, with one
// difference: a conversion that fails consumes nothing but leading white
// space (a lone sign stays unread). Input comes in from a file descriptor
// through a caller-owned buffer.
//
// The reading is in two stages. The token index finds where the tokens of
// the buffered input start, a stretch at a time; each conversion then takes
// its token from there, so that no token's position waits for the
// conversion of the one before it, whatever the white space between them.
// The byte after the buffered input is always a zero sentinel, and sixteen
// bytes from it can be read (the buffer's padding), so a token wholly inside
// the buffer is converted eight or sixteen bytes at a time without bounds
// checks. A token that is not what it looks like (more than ten digits) or
// that the buffer's end cuts off takes the general path, which reads it
// byte by byte; the index goes on after it, unless the buffer had to be
// refilled, after which it starts anew.
class Scanner {
public:
  // Reads `fd` with read(2), at most `buffer.room()` bytes at a time;
  // `buffer` must have room for at least 2. The token index is built in the
  // CPU form in use (cpuform()).
  Scanner(BufferBytes buffer, int fd);

  // Whether the index converts each stretch's numbers ahead, as a type
  // (std::true_type or std::false_type) that readint and readpair take.
  template <bool ahead> using Ahead = std::bool_constant<ahead>;

  // Returns `reads(ahead)`, with `ahead` Ahead<true> where the index
  // converts each stretch's numbers ahead and Ahead<false> elsewhere: a loop
  // of reads inlined there is made for each, and tests it once instead of at
  // every read.
  template <class Reads> auto inreadform(Reads reads) {
#if TREETOOLS_WIDE_FORMS
    if (tokens_.batched()) {
      return reads(Ahead<true>{});
    }
#endif
    return reads(Ahead<false>{});
  }

  // "%d": skips white space, then takes an optional sign and decimal digits.
  // Out-of-range values saturate to INT32_MIN or INT32_MAX, with every digit
  // consumed. Returns false and leaves `value` unchanged when no digit follows.
  bool readint(std::int32_t &value) {
    return inreadform([this, &value](auto ahead) { return readint(value, ahead); });
  }
  template <bool ahead>
  [[gnu::always_inline]] bool readint(std::int32_t &value, Ahead<ahead> /*unused*/) {
    if (tokens_.startsleft() == 0) [[unlikely]] {
      return store(readintafter(), value);
    }
    if constexpr (ahead) {
      const std::uint64_t stored = tokens_.stored();
      if (stored < TokenIndex::unconverted) [[likely]] {
        value = fromstored(stored);
        tokens_.skip(1);
        return true;
      }
    }
    return readintat(tokens_.peek(), value);
  }

  // What a pair usually holds, which decides the fast path tried first.
  enum class PairShape { twodigits, digitandnumber };

  // "%d %d": two integers, the second attempted only when the first was
  // converted; returns how many were, and leaves a target that was not
  // converted unchanged. The white space between them is skipped as "%d"
  // skips it, so this reads what two requests "%d" would.
  template <PairShape shape> int readpair(std::int32_t &first, std::int32_t &second) {
    return inreadform([this, &first, &second](auto ahead) {
      return this->readpair<shape>(first, second, ahead);
    });
  }
  template <PairShape shape, bool ahead>
  [[gnu::always_inline]] int readpair(std::int32_t &first, std::int32_t &second,
                                      Ahead<ahead> /*unused*/) {
    if constexpr (ahead) {
      // Where the numbers were converted ahead, a pair that was not is rare:
      // it is read apart, out of line, and the loop keeps its registers.
      if (tokens_.startsleft() >= 2) [[likely]] {
        const std::uint64_t one = tokens_.stored(0);
        const std::uint64_t two = tokens_.stored(1);
        if ((one | two) < TokenIndex::unconverted) [[likely]] {
          first = fromstored(one);
          second = fromstored(two);
          tokens_.skip(2);
          return 2;
        }
      }
      const ReadPair apart = readpairapart();
      if (apart.count > 0) {
        first = apart.first;
      }
      if (apart.count > 1) {
        second = apart.second;
      }
      return apart.count;
    } else {
      if (tokens_.startsleft() >= 2) [[likely]] {
        const std::uint32_t one = onedigit(tokens_.peek(0));
        if constexpr (shape == PairShape::twodigits) {
          const std::uint32_t two = onedigit(tokens_.peek(1));
          if ((one | two) < 10) {
            first = static_cast<std::int32_t>(one);
            second = static_cast<std::int32_t>(two);
            tokens_.skip(2);
            return 2;
          }
        } else {
          if (one < 10) {
            first = static_cast<std::int32_t>(one);
            tokens_.skip(1);
            return readintat(tokens_.peek(), second) ? 2 : 1;
          }
        }
      }
      if (!readint(first, Ahead<false>{})) {
        return 0;
      }
      return readint(second, Ahead<false>{}) ? 2 : 1;
    }
  }

  // "%s": skips white space, then consumes the whole word. Its first
  // `capacity` - 1 bytes are stored in `word`, followed by a zero byte; an
  // empty word (end of input) stores just the zero byte. Bytes of `word`
  // after the zero byte may change.
  template <std::size_t capacity> [[gnu::always_inline]] void readword(char (&word)[capacity]) {
    // A word is copied sixteen bytes at a time (copyword).
    static_assert(capacity >= 16);
    readword(word, capacity);
  }

  // Moves a seekable descriptor's offset back over the bytes read ahead but
  // not consumed, so that it stands just after the last byte a conversion
  // took; a token's ending byte is not taken. Elsewhere (a pipe, a
  // terminal, text) nothing changes.
  void giveback();

private:
  [[gnu::always_inline]] void readword(char *word, std::size_t capacity) {
    if (tokens_.startsleft() == 0) [[unlikely]] {
      readwordafter(word, capacity);
      return;
    }
    const char *p = tokens_.peek();
    // The first byte below 0x21 ends the word unless it is a control
    // character other than white space.
    const char *q = nextlowbyte(p);
    if (kind(*q) != space) [[unlikely]] {
      // The sentinel, a zero byte or another control byte inside the word.
      readwordpast(word, capacity, p, q);
      return;
    }
    takeword(word, capacity, p, q);
  }

  // Stores the word from `p` to the white space at `q` and goes past it.
  [[gnu::always_inline]] void takeword(char *word, std::size_t capacity, const char *p,
                                       const char *q) {
    const std::size_t length = std::min(static_cast<std::size_t>(q - p), capacity - 1);
    copyword(word, p, length);
    word[length] = '\0';
    tokens_.skip(1);
  }

  // readword() of the word from `p` whose scan stopped at `q` on a byte
  // below 0x21 that is not white space: a control byte of the word (a zero
  // byte too), after which the scan goes on, or the sentinel, after which
  // the word may go on past a refill.
  [[gnu::noinline]] void readwordpast(char *word, std::size_t capacity, const char *p,
                                      const char *q) {
    while (kind(*q) != space) {
      if (q == end_) {
        readwordslow(word, capacity);
        return;
      }
      q = nextlowbyte(q + 1);
    }
    takeword(word, capacity, p, q);
  }

  // The first byte below 0x21 from `q` on, sixteen bytes at a time; the
  // sentinel always stops the scan.
  static const char *nextlowbyte(const char *q) {
    unsigned low = 0;
    while ((low = bytesbelow16<0x21>(q)) == 0) {
      q += 16;
    }
    return q + __builtin_ctz(low);
  }

  enum Kind : unsigned char { other, space, digit };
  static constexpr std::uint64_t cap = std::uint64_t{1} << 31;
  static constexpr std::array<std::uint64_t, 3> tens = {1, 10, 100};

  static constexpr std::array<Kind, 256> kinds = [] {
    std::array<Kind, 256> table{};
    for (const char c : whitespacebytes) {
      table[static_cast<unsigned char>(c)] = space;
    }
    for (char c = '0'; c <= '9'; ++c) {
      table[static_cast<unsigned char>(c)] = digit;
    }
    return table;
  }();

  static Kind kind(char c) { return kinds[static_cast<unsigned char>(c)]; }

  // How many of a pair were converted, and their values.
  struct ReadPair {
    int count;
    std::int32_t first;
    std::int32_t second;
  };
  // Two reads "%d" apart. Out of line, and by value, so that callers'
  // targets need no address.
  [[gnu::noinline]] ReadPair readpairapart() {
    ReadPair pair{0, 0, 0};
    if (readint(pair.first)) {
      pair.count = readint(pair.second) ? 2 : 1;
    }
    return pair;
  }

  // The value of a number converted ahead (TokenIndex::stored).
  static std::int32_t fromstored(std::uint64_t stored) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(stored) ^ 0x80000000U);
  }

  // The value of the token at `p` when it is a single digit; otherwise 10
  // or more. Both tests without a branch, which the caller takes once.
  static std::uint32_t onedigit(const char *p) {
    const auto value = static_cast<std::uint32_t>(static_cast<unsigned char>(p[0] - '0'));
    return value | static_cast<std::uint32_t>(kind(p[1]) != space) << 4;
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

  // The signed value of a magnitude, saturated to the signed 32-bit range.
  // In arithmetic, which compilers leave without a branch: random signs
  // would defeat prediction. `sign` is all ones for a negative value.
  static std::int32_t saturate(std::uint64_t magnitude, bool negative) {
    const std::uint64_t one = negative ? 1 : 0;
    const std::uint64_t sign = 0 - one;
    const std::uint64_t clamped = std::min(magnitude, cap - 1 + one);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>((clamped ^ sign) - sign));
  }

  // "%d" of the token at `p`, the next one of the stretch.
  [[gnu::always_inline]] bool readintat(const char *p, std::int32_t &value) {
    const bool negative = *p == '-';
    const char *digits = p + static_cast<std::size_t>(negative || *p == '+');
    const std::uint64_t chunk = load8(digits);
    const std::uint64_t ends = nondigits(chunk);
    if ((ends & 0x80) != 0) [[unlikely]] {
      return store(nonumber(p, digits), value);
    }
    if (ends == 0) {
      return readlongat(digits, negative, chunk, value);
    }
    // The high bit of the first byte that is not a digit: 8 x length + 7.
    const auto ending = static_cast<unsigned>(__builtin_ctzll(ends));
    const char *q = digits + ending / 8;
    if (!endsnumber(q)) [[unlikely]] {
      return readintslow(value); // the number may go on after a refill
    }
    // At most seven digits, shifted up to the highest bytes: always in range.
    // Random signs would defeat a branch.
    const auto magnitude = static_cast<std::int32_t>(eightdigits(chunk << (71 - ending)));
    value = choose(negative, -magnitude, magnitude);
    return true;
  }

  // Whether the number whose digits end before `q` ends there for good; the
  // position after it is recorded. A number glued to a word leaves the rest
  // of the word as the next token. Only the buffer's end leaves it open.
  [[gnu::always_inline]] bool endsnumber(const char *q) {
    if (kind(*q) == space) [[likely]] {
      tokens_.skip(1);
      return true;
    }
    if (q == end_) {
      return false;
    }
    resumeat(q);
    return true;
  }

  // The cursor's token was read up to `at`, where a word glued to it goes
  // on; the position is recorded there.
  [[gnu::noinline]] void resumeat(const char *at) {
    pos_ = at;
    if (!tokens_.resume(at)) {
      tokens_.restart(at);
    }
  }

  // "%d" of the token at `p` whose sign, if any, is before `digits`, where
  // no digit stands: nothing but white space is consumed, unless the
  // buffer's end leaves that open.
  [[gnu::noinline]] std::optional<std::int32_t> nonumber(const char *p, const char *digits) {
    if (digits != end_) {
      pos_ = p;
      return std::nullopt;
    }
    return readintslow();
  }

  // "%d" and "%s" once the stretch is used up: from the next stretch, or by
  // the general path when the buffer holds no more.
  [[gnu::noinline]] std::optional<std::int32_t> readintafter() {
    if (!nextstretch()) {
      return readintslow();
    }
    std::int32_t value = 0;
    return readint(value) ? std::optional<std::int32_t>(value) : std::nullopt;
  }
  [[gnu::noinline]] void readwordafter(char *word, std::size_t capacity) {
    if (nextstretch()) {
      readword(word, capacity);
    } else {
      readwordslow(word, capacity);
    }
  }

  // Indexes the next stretch of the buffered input that holds a token;
  // false when the buffer holds no more.
  bool nextstretch();

  // "%d" of eight to ten digits from `p`, the first eight of which are
  // `chunk`, after a sign when `negative`; more digits are read by
  // readmanyat, and a number that reaches the end of the buffer by the
  // general path.
  bool readlongat(const char *p, bool negative, std::uint64_t chunk, std::int32_t &value) {
    const std::uint64_t after = load8(p + 8);
    // The first byte after the eighth digit that is not one, among the
    // next three.
    const std::uint64_t ends = nondigits(after) & 0x808080;
    if (ends == 0) {
      // Eleven digits or more.
      return store(readmanyat(p, negative), value);
    }
    // 8 x (digits after the eighth) + 7.
    const auto ending = static_cast<unsigned>(__builtin_ctzll(ends));
    const char *q = p + 8 + ending / 8;
    if (!endsnumber(q)) {
      return readintslow(value); // the number may go on after a refill
    }
    // The digits after the eighth, none to two, as a two-digit number: the
    // last of them shifted into the second byte, the tens into the first.
    const std::uint64_t tail = (after << (23 - ending)) & 0x0F0F;
    const std::uint64_t magnitude =
        eightdigits(chunk) * tens[ending / 8] + (tail & 0xF) * 10 + (tail >> 8);
    value = saturate(magnitude, negative);
    return true;
  }

  // "%d" of eleven digits or more from `p`, after a sign when `negative`,
  // found eight at a time; a number that reaches the end of the buffer takes
  // the general path. By value, like readintslow.
  std::optional<std::int32_t> readmanyat(const char *p, bool negative);

  // Stores a result that came back by value, which the functions not inlined
  // return so that callers' targets need no address; returns whether there
  // was one.
  static bool store(std::optional<std::int32_t> read, std::int32_t &value) {
    if (read) {
      value = *read;
    }
    return read.has_value();
  }

  // The general path of "%d", byte by byte from the cursor's token (or from
  // the end of the buffered input, when the index holds no more), which
  // refills the buffer when it needs to; the index goes on after the token,
  // or starts anew after a refill. Its result comes back by value, so that
  // callers' targets need no address.
  std::optional<std::int32_t> readintslow();
  bool readintslow(std::int32_t &value) { return store(readintslow(), value); }
  // The general path of "%s", likewise.
  void readwordslow(char *word, std::size_t capacity);
  // Before and after a general path: where it starts, and how the index
  // goes on after it.
  bool startslow();
  void endslow(bool indexed, std::size_t fills);
  // Where the last conversion stopped: after the last token read whole, or
  // where a conversion that read a token in part or failed left pos_.
  const char *position() const;
  // Both byte by byte from pos_, with refills.
  std::optional<std::int32_t> readintbybytes();
  void readwordbybytes(char *word, std::size_t capacity);
  void skipspace();
  // Makes at least `count` bytes available unless the input ends first;
  // returns whether they are.
  bool ensure(std::size_t count);
  std::size_t fill(char *into, std::size_t room) const;

  // First: its alignment would leave a gap before it.
  TokenIndex tokens_;
  std::span<char> buffer_;
  // Where a general path stopped, where a conversion that failed or read a
  // token in part left off; the tokens the index's cursor has passed since
  // lie after it (position()).
  const char *pos_;
  const char *end_;
  int fd_;
  // How often the buffer was refilled: its bytes moved.
  std::size_t fills_ = 0;
  bool ended_ = false;
};
