#pragma once

#include "byte_lanes.hpp"
#include "cpu_forms.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Numbers to decimal text by multiplications with scaled reciprocals: no
// division and no table. A word of eight digits holds the first digit in its
// lowest byte, leading zeros included.

// How many numbers are made text at once.
inline constexpr std::size_t numberbatch = 8;

// Magnitudes from here on have more than eight digits.
inline constexpr std::uint32_t ninedigits = 100000000;

// The eight digits of `magnitude` (below 10^8), eight bytes at once: split
// into two numbers below 10^4 in the word's 32-bit halves, those into four
// below 100 in its 16-bit quarters, those into digits in its bytes. No lane
// overflows into the next, and each quotient is exact below its bound.
inline std::uint64_t eightdigittext(std::uint32_t magnitude) {
  const std::uint64_t high = (std::uint64_t{magnitude} * 109951163) >> 40; // / 10^4
  const std::uint64_t fours = high | (magnitude - high * 10000) << 32;
  const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007F; // / 100
  const std::uint64_t twos = hundreds | (fours - hundreds * 100) << 16;
  const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000F; // / 10
  return (tens | (twos - tens * 10) << 8) + 0x3030303030303030;
}

// How many of the eight digits `text` begins with are leading zeros: the
// lowest bytes that are '0', but for the last digit.
inline std::size_t leadingzeros(std::uint64_t text) {
  return lowestbyte((text - 0x3030303030303030) | std::uint64_t{1} << 56);
}

// The magnitude of `value`: unsigned, so that INT32_MIN's is no special
// case.
inline std::uint32_t magnitude(std::int32_t value) {
  const auto sign = static_cast<std::uint32_t>(value >> 31);
  return (static_cast<std::uint32_t>(value) ^ sign) - sign;
}

// The texts of the magnitudes of the eight values at `values`
// (eightdigittext), a word at a time, into the eight words at `texts`: the
// portable form. Returns the values whose magnitude is 10^8 or
// more, a bit each (value k's is bit k): their texts mean nothing.
inline unsigned digittextsbywords(const std::int32_t *values, std::uint64_t *texts) {
  unsigned large = 0;
  for (std::size_t k = 0; k < numberbatch; ++k) {
    const std::uint32_t m = magnitude(values[k]);
    large |= static_cast<unsigned>(m >= ninedigits) << k;
    texts[k] = eightdigittext(m);
  }
  return large;
}

#ifdef __SSE2__
// eightdigittext of the low halves of both 64-bit lanes of `magnitudes`,
// whose high halves are zero.
inline __m128i eightdigittexts2(__m128i magnitudes) {
  const __m128i high = _mm_srli_epi64(_mm_mul_epu32(magnitudes, _mm_set1_epi64x(109951163)), 40);
  const __m128i low = _mm_sub_epi64(magnitudes, _mm_mul_epu32(high, _mm_set1_epi64x(10000)));
  const __m128i fours = _mm_or_si128(high, _mm_slli_epi64(low, 32));
  // The upper 16 bits of each 32-bit lane are zero, and multiplied by zero.
  const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi32(5243)), 3);
  const __m128i twos = _mm_or_si128(
      hundreds,
      _mm_slli_epi32(_mm_sub_epi16(fours, _mm_mullo_epi16(hundreds, _mm_set1_epi32(100))), 16));
  const __m128i tens = _mm_mulhi_epu16(twos, _mm_set1_epi16(6554));
  const __m128i digits = _mm_or_si128(
      tens, _mm_slli_epi16(_mm_sub_epi16(twos, _mm_mullo_epi16(tens, _mm_set1_epi16(10))), 8));
  return _mm_add_epi8(digits, _mm_set1_epi8('0'));
}

// digittextsbywords two values at a time in SSE2 registers.
inline unsigned digittextssse2(const std::int32_t *values, std::uint64_t *texts) {
  const __m128i evenhalves = _mm_set1_epi64x(0xFFFFFFFF);
  unsigned large = 0;
  for (std::size_t k = 0; k < numberbatch; k += 4) {
    __m128i four;
    std::memcpy(&four, values + k, sizeof four);
    const __m128i sign = _mm_srai_epi32(four, 31);
    const __m128i magnitudes = _mm_sub_epi32(_mm_xor_si128(four, sign), sign);
    // 10^8 or more when one less is above 10^8 - 2 as a signed number: 0 is
    // not, and INT32_MIN's magnitude, 2^31, is.
    const __m128i above = _mm_cmpgt_epi32(_mm_sub_epi32(magnitudes, _mm_set1_epi32(1)),
                                          _mm_set1_epi32(static_cast<int>(ninedigits - 2)));
    large |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(above))) << k;
    const __m128i even = eightdigittexts2(_mm_and_si128(magnitudes, evenhalves));
    const __m128i odd = eightdigittexts2(_mm_srli_epi64(magnitudes, 32));
    const __m128i first = _mm_unpacklo_epi64(even, odd);
    const __m128i second = _mm_unpackhi_epi64(even, odd);
    std::memcpy(texts + k, &first, sizeof first);
    std::memcpy(texts + k + 2, &second, sizeof second);
  }
  return large;
}
#endif

// digittextsbywords in the baseline form the machine has.
inline unsigned digittexts(const std::int32_t *values, std::uint64_t *texts) {
#ifdef __SSE2__
  return digittextssse2(values, texts);
#else
  return digittextsbywords(values, texts);
#endif
}

// "%d" of `value` at `at`; stores at most eleven bytes.
inline char *writeint(char *at, std::int32_t value) {
  // The sign in arithmetic, which compilers leave without a branch: random
  // signs would defeat prediction.
  const std::uint32_t m = magnitude(value);
  *at = '-';
  at += static_cast<std::uint32_t>(value) >> 31;
  if (m < ninedigits) {
    const std::uint64_t text = eightdigittext(m);
    const std::size_t leading = leadingzeros(text);
    store8(at, text >> 8 * leading);
    return at + (8 - leading);
  }
  // The two digits above the eight, 1 to 42, the first left out when zero.
  const auto above = static_cast<std::uint32_t>((std::uint64_t{m} * 1441151881) >> 57);
  const std::uint32_t tens = (above * 103) >> 10;
  const std::uint32_t first = tens == 0 ? 1 : 0;
  store4(at, ((0x30 + tens) | (0x30 + above - tens * 10) << 8) >> 8 * first);
  at += 2 - first;
  store8(at, eightdigittext(m - above * ninedigits));
  return at + 8;
}

// The room that writenumberlines needs after `at` for `count` lines: their
// longest text, and what the AVX-512 form stores past them.
constexpr std::size_t numberlinesroom(std::size_t count) { return count * (2 + 11 + 1) + 128; }

#if TREETOOLS_WIDE_FORMS
// writenumberlines for up to eight lines in AVX-512 registers.
char *writenumberlinesavx512(char *at, const std::uint32_t *prefixes, const std::int32_t *values,
                             std::size_t count);
#endif

// Lines of a two-byte prefix and "%d" of a value, `count` of them, at `at`,
// made eight at a time in the machine's form: both arrays are read up to
// `count` rounded up to a multiple of `numberbatch`. Line k takes the lowest
// two bytes of `prefixes[k]`, whose third byte is '-', and whose fourth is
// free. Stores no more than numberlinesroom(count) bytes.
char *writenumberlines(char *at, const std::uint32_t *prefixes, const std::int32_t *values,
                       std::size_t count);
