#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Eight or four bytes handled at once as one word, the first byte lowest on
// every machine: the loads and stores below swap the bytes where the machine
// keeps the first byte highest, which compilers fold into a byte-reversed
// load or store where the machine has one. Every access goes through
// memcpy, so no address needs to be aligned.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "bytes are stored in one order or the other");

inline constexpr bool bigendian = std::endian::native == std::endian::big;

inline constexpr std::uint64_t highbits = 0x8080808080808080;

inline std::uint64_t load8(const char *at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bigendian ? __builtin_bswap64(bytes) : bytes;
}

inline std::uint32_t load4(const char *at) {
  std::uint32_t bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bigendian ? __builtin_bswap32(bytes) : bytes;
}

// Stores the lowest `count` bytes of `word` at `at`, the lowest first.
inline void storelow(char *at, std::uint64_t word, std::size_t count) {
  const std::uint64_t bytes = bigendian ? __builtin_bswap64(word) : word;
  std::memcpy(at, &bytes, count);
}

inline void store8(char *at, std::uint64_t word) { storelow(at, word, sizeof word); }

inline void store4(char *at, std::uint32_t word) {
  const std::uint32_t bytes = bigendian ? __builtin_bswap32(word) : word;
  std::memcpy(at, &bytes, sizeof bytes);
}

// The index of the lowest non-zero byte of `word`, which is not zero; unlike
// std::countr_zero it needs no test for zero.
inline std::size_t lowestbyte(std::uint64_t word) {
  return static_cast<std::size_t>(__builtin_ctzll(word)) / 8;
}

// Marks the high bit of the lowest byte of `word` below `limit` (at most
// 0x80), and possibly of later ones: subtracting `limit` borrows into the
// high bit of exactly the bytes below it, and `~word` drops bytes whose own
// high bit was set. A borrow only disturbs the bytes above the lowest one
// marked.
template <std::uint8_t limit> std::uint64_t bytesbelow(std::uint64_t word) {
  static_assert(limit > 0 && limit <= 0x80);
  return (word - limit * std::uint64_t{0x0101010101010101}) & ~word & highbits;
}

// Bits for the sixteen bytes at `at`, the first byte's lowest, whose lowest
// set bit marks the first byte below `limit` (at most 0x80); zero when none
// is. With SSE2 one compare: a byte is below `limit` when its unsigned
// maximum with `limit` - 1 is `limit` - 1 (for 1, when it is zero).
// Otherwise two eight-byte words, whose marked high bits multiplying by
// 0x0102040810204080 gathers into the top byte, bit k from byte k.
template <std::uint8_t limit> unsigned bytesbelow16(const char *at) {
  static_assert(limit > 0 && limit <= 0x80);
#ifdef __SSE2__
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
  const __m128i top = _mm_set1_epi8(static_cast<char>(limit - 1));
  const __m128i capped = limit == 1 ? bytes : _mm_max_epu8(bytes, top);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(capped, top)));
#else
  const auto gather = [](std::uint64_t marks) {
    return static_cast<unsigned>(((marks >> 7) * 0x0102040810204080) >> 56);
  };
  if (const std::uint64_t first = bytesbelow<limit>(load8(at)); first != 0) {
    return gather(first);
  }
  return gather(bytesbelow<limit>(load8(at + 8))) << 8;
#endif
}

// Marks the high bit of every byte of `word` that is white space: ' ',
// '\t', '\n', '\v', '\f' or '\r'. Every byte is worked out on its own
// low seven bits, which no sum carries out of, so the marks are exact for
// all eight bytes, not only up to the first one.
inline std::uint64_t spacebytes(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  const std::uint64_t low = word & (0x7F * ones);
  // ' ' is the byte whose XOR with 0x20 is zero: adding 0x7F to its low
  // bits leaves the high bit clear, and so does its own high bit.
  const std::uint64_t blank = word ^ (0x20 * ones);
  const std::uint64_t blanks = ~(((blank & (0x7F * ones)) + 0x7F * ones) | blank);
  // '\t' to '\r' are 9 to 13: adding 0x77 reaches the high bit from 9 on,
  // adding 0x72 from 14 on.
  const std::uint64_t controls = (low + 0x77 * ones) & ~(low + 0x72 * ones) & ~word;
  return (blanks | controls) & highbits;
}

// The first byte from `at` on that is not white space, eight bytes at a
// time: the portable form. A byte that is not white space must come within
// the readable bytes, as a zero sentinel does.
inline const char *firstnonspacebywords(const char *at) {
  for (;; at += 8) {
    if (const std::uint64_t others = ~spacebytes(load8(at)) & highbits; others != 0) {
      return at + lowestbyte(others);
    }
  }
}

// The first byte from `at` on that is not white space. With SSE2 sixteen
// bytes at a time: a byte is white space when it is ' ' or when it lies
// 0 to 4 above '\t', that is when its unsigned minimum with 4 is itself.
inline const char *firstnonspace(const char *at) {
#ifdef __SSE2__
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i four = _mm_set1_epi8(4);
  for (;; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    const __m128i fromtab = _mm_sub_epi8(bytes, tab);
    const __m128i spaces = _mm_or_si128(_mm_cmpeq_epi8(bytes, blank),
                                        _mm_cmpeq_epi8(_mm_min_epu8(fromtab, four), fromtab));
    if (const unsigned others = ~static_cast<unsigned>(_mm_movemask_epi8(spaces)) & 0xFFFF;
        others != 0) {
      return at + __builtin_ctz(others);
    }
  }
#else
  return firstnonspacebywords(at);
#endif
}
