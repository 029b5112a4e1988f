#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Bytes handled many at once: eight in a 64-bit integer (a chunk) and
// sixteen in an SSE2 register, the white-space mask the token index is built
// from, and the offsets of a mask's set bits. The wider forms of the masks and offsets are in
// wide_lanes.hpp, the digit lanes in digit_lanes.hpp.
//
// Eight or four bytes handled at once as one integer, the first byte lowest on
// every machine: the loads and stores below swap the bytes where the machine
// keeps the first byte highest, which compilers fold into a byte-reversed
// load or store where the machine has one. Every access goes through
// memcpy, so no address needs to be aligned.
static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
              "bytes are stored in one order or the other");

inline constexpr bool bigendian = std::endian::native == std::endian::big;

inline constexpr std::uint64_t highbits = 0x8080808080808080;

// White space: the six bytes that the conversions of the C locale skip. The
// one definition, which every mask of every form and the scanner's table of
// byte kinds are tested against on all 256 bytes.
inline constexpr std::array<char, 6> whitespacebytes = {' ', '\t', '\n', '\v', '\f', '\r'};

inline constexpr bool iswhitespace(char c) {
  return std::ranges::any_of(whitespacebytes, [c](char space) { return c == space; });
}

// Every white-space byte is below '!', which the end search of "%s" relies on
// (bytesbelow16<0x21>).
static_assert(std::ranges::all_of(whitespacebytes, [](char space) {
  return static_cast<unsigned char>(space) < 0x21;
}));

inline std::uint64_t load8(const char *at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bigendian ? __builtin_bswap64(bytes) : bytes;
}

// Stores the lowest `count` bytes of `chunk` at `at`, the lowest first.
inline void storelow(char *at, std::uint64_t chunk, std::size_t count) {
  const std::uint64_t bytes = bigendian ? __builtin_bswap64(chunk) : chunk;
  std::memcpy(at, &bytes, count);
}

inline void store8(char *at, std::uint64_t chunk) { storelow(at, chunk, sizeof chunk); }

inline void store4(char *at, std::uint32_t chunk) {
  const std::uint32_t bytes = bigendian ? __builtin_bswap32(chunk) : chunk;
  std::memcpy(at, &bytes, sizeof bytes);
}

// The index of the lowest non-zero byte of `chunk`, which is not zero; unlike
// std::countr_zero it needs no test for zero. The count is taken as unsigned,
// which widens without an instruction.
inline std::size_t lowestbyte(std::uint64_t chunk) {
  return static_cast<unsigned>(__builtin_ctzll(chunk)) / 8;
}

// The high bits of the bytes of `marks`, which has no other bits set, as
// eight bits, bit k from byte k: brought down to bit 0 of each byte,
// multiplying by 0x0102040810204080 gathers them into the top byte.
inline unsigned gatherhighbits(std::uint64_t marks) {
  return static_cast<unsigned>(((marks >> 7) * 0x0102040810204080) >> 56);
}

// Marks the high bit of the lowest byte of `chunk` below `limit` (at most
// 0x80), and possibly of later ones: subtracting `limit` borrows into the
// high bit of exactly the bytes below it, and `~chunk` drops bytes whose own
// high bit was set. A borrow only disturbs the bytes above the lowest one
// marked.
template <std::uint8_t limit> std::uint64_t bytesbelow(std::uint64_t chunk) {
  static_assert(limit > 0 && limit <= 0x80);
  return (chunk - limit * std::uint64_t{0x0101010101010101}) & ~chunk & highbits;
}

// Bits for the sixteen bytes at `at`, the first byte's lowest: set where the
// byte is below `limit` (at most 0x80). The portable form, eight bytes at a
// time in a 64-bit integer, exact in every lane: each byte's low seven bits with the high bit
// set stay at least 0x80 when `limit` is subtracted, so no borrow leaves a
// byte, and the high bit is cleared just when the low bits are below
// `limit`; a byte whose own high bit is set is not below it.
template <std::uint8_t limit> unsigned bytesbelow16byeights(const char *at) {
  static_assert(limit > 0 && limit <= 0x80);
  const auto exact = [](std::uint64_t chunk) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t low = (chunk & (0x7F * ones)) | highbits;
    return ~(low - limit * ones) & ~chunk & highbits;
  };
  return gatherhighbits(exact(load8(at))) | gatherhighbits(exact(load8(at + 8))) << 8;
}

// The same. With SSE2 one compare: a byte is below `limit` when its unsigned
// maximum with `limit` - 1 is `limit` - 1 (for 1, when it is zero).
template <std::uint8_t limit> unsigned bytesbelow16(const char *at) {
  static_assert(limit > 0 && limit <= 0x80);
#ifdef __SSE2__
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
  const __m128i top = _mm_set1_epi8(static_cast<char>(limit - 1));
  const __m128i capped = limit == 1 ? bytes : _mm_max_epu8(bytes, top);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(capped, top)));
#else
  return bytesbelow16byeights<limit>(at);
#endif
}

// Marks the high bit of every byte of `chunk` that is white space: ' ',
// '\t', '\n', '\v', '\f' or '\r'. Every byte is worked out on its own
// low seven bits, which no sum carries out of, so the marks are exact for
// all eight bytes, not only up to the first one.
inline std::uint64_t spacebytes(std::uint64_t chunk) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  const std::uint64_t low = chunk & (0x7F * ones);
  // ' ' is the byte whose XOR with 0x20 is zero: adding 0x7F to its low
  // bits leaves the high bit clear, and so does its own high bit.
  const std::uint64_t blank = chunk ^ (0x20 * ones);
  const std::uint64_t blanks = ~(((blank & (0x7F * ones)) + 0x7F * ones) | blank);
  // '\t' to '\r' are 9 to 13: adding 0x77 reaches the high bit from 9 on,
  // adding 0x72 from 14 on.
  const std::uint64_t controls = (low + 0x77 * ones) & ~(low + 0x72 * ones) & ~chunk;
  return (blanks | controls) & highbits;
}

// One bit for each of the 64 bytes at `at`, the first byte's lowest: set
// where the byte is white space. The portable form, eight bytes at a time in
// a 64-bit integer.
inline std::uint64_t spacemask64byeights(const char *at) {
  std::uint64_t mask = 0;
  for (std::size_t eighth = 0; eighth < 8; ++eighth) {
    mask |= std::uint64_t{gatherhighbits(spacebytes(load8(at + 8 * eighth)))} << (8 * eighth);
  }
  return mask;
}

// The same. With SSE2 sixteen bytes at a time: a byte is white space when it
// is ' ' or when it lies 0 to 4 above '\t', that is when its unsigned minimum
// with 4 is itself.
inline std::uint64_t spacemask64(const char *at) {
#ifdef __SSE2__
  const __m128i blank = _mm_set1_epi8(' ');
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i four = _mm_set1_epi8(4);
  std::uint64_t mask = 0;
  for (std::size_t quarter = 0; quarter < 4; ++quarter) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 16 * quarter));
    const __m128i fromtab = _mm_sub_epi8(bytes, tab);
    const __m128i spaces = _mm_or_si128(_mm_cmpeq_epi8(bytes, blank),
                                        _mm_cmpeq_epi8(_mm_min_epu8(fromtab, four), fromtab));
    mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(spaces)))
            << (16 * quarter);
  }
  return mask;
#else
  return spacemask64byeights(at);
#endif
}

// Token starts: a start is a byte that is not white space after one that
// is, so no two are neighbours, and a byte of a mask of starts has at most
// four bits set.
//
// For each byte value with no two neighbouring bits set, the positions of
// its bits, lowest first, in four sixteen-bit lanes of one integer (the lanes
// past the count are zero), and the count.
struct BitPositions {
  std::uint64_t lanes;
  std::uint64_t count;
};
inline constexpr std::array<BitPositions, 256> bitpositions = [] {
  std::array<BitPositions, 256> table{};
  for (unsigned value = 0; value < 256; ++value) {
    std::array<std::uint16_t, 4> lanes{};
    std::size_t count = 0;
    for (unsigned bit = 0; bit < 8 && count < 4; ++bit) {
      if ((value >> bit & 1) != 0) {
        lanes[count++] = static_cast<std::uint16_t>(bit);
      }
    }
    table[value] = {std::bit_cast<std::uint64_t>(lanes), count};
  }
  return table;
}();

// Writes `at` + k for each set bit k of `starts`, which has no two
// neighbouring bits set, lowest first, from `out`, and returns how many were
// written; up to three more lanes after them may be written too, and `at` +
// 63 must be below 2^16. A byte of `starts` at a time: its positions from
// the table plus where its bits begin, added to all four lanes as one integer,
// which no lane carries out of, and stored whatever the count, of which only
// as many lanes as the byte has bits are kept. No branch depends on the bits.
inline std::size_t setbits(std::uint16_t *out, std::uint64_t starts, std::uint16_t at) {
  constexpr std::uint64_t lanes = 0x0001000100010001;
  std::size_t count = 0;
  std::uint64_t shift = lanes * at;
  for (unsigned byte = 0; byte < 8; ++byte, starts >>= 8, shift += 8 * lanes) {
    const BitPositions &entry = bitpositions[starts & 0xFF];
    const std::uint64_t positions = entry.lanes + shift;
    std::memcpy(out + count, &positions, sizeof positions);
    count += entry.count;
  }
  return count;
}
