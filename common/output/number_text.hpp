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

// The quotient of a magnitude by 10^8, 0 to 42.
inline std::uint32_t hundredmillions(std::uint32_t magnitude) {
  return static_cast<std::uint32_t>((std::uint64_t{magnitude} * 1441151881) >> 57);
}

// The texts of the magnitudes of the eight values at `values`, a word at a
// time: the portable form. Returns the values whose magnitude is 10^8 or
// more, a bit each (value k's is bit k). Each magnitude's last eight digits
// go to the eight words at `texts` (eightdigittext) and, when any is 10^8 or
// more, the quotients by 10^8 to the eight at `aboves`.
inline unsigned digittextsbywords(const std::int32_t *values, std::uint64_t *texts,
                                  std::uint32_t *aboves) {
  unsigned large = 0;
  for (std::size_t k = 0; k < numberbatch; ++k) {
    const std::uint32_t m = magnitude(values[k]);
    large |= static_cast<unsigned>(m >= ninedigits) << k;
    aboves[k] = hundredmillions(m);
    texts[k] = eightdigittext(m - aboves[k] * ninedigits);
  }
  return large;
}

#ifdef __SSE2__
// The four 32-bit lanes of `four` times `reciprocal`, shifted down by
// `shift` (at least 32), in its lanes.
inline __m128i quotientsby(__m128i four, std::uint32_t reciprocal, int shift) {
  const __m128i factor = _mm_set1_epi64x(reciprocal);
  const __m128i count = _mm_cvtsi32_si128(shift);
  const __m128i even = _mm_srl_epi64(_mm_mul_epu32(four, factor), count);
  const __m128i odd = _mm_srl_epi64(_mm_mul_epu32(_mm_srli_epi64(four, 32), factor), count);
  return _mm_or_si128(even, _mm_slli_epi64(odd, 32));
}

// The quotients by 100 of the numbers below 10^4 in the 16-bit lanes of
// `fours`.
inline __m128i hundreds(__m128i fours) {
  return _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi16(5243)), 3);
}

// The numbers below 100 in the 16-bit lanes of `twos` as their two digits,
// the first in the lower byte.
inline __m128i twodigits(__m128i twos) {
  const __m128i tens = _mm_mulhi_epu16(twos, _mm_set1_epi16(6554));
  return _mm_or_si128(
      tens, _mm_slli_epi16(_mm_sub_epi16(twos, _mm_mullo_epi16(tens, _mm_set1_epi16(10))), 8));
}

// digittextsbywords in SSE2 registers: the eight magnitudes split by 10^4
// in 32-bit lanes, then in 16-bit lanes, eight at a time, the rest.
inline unsigned digittextssse2(const std::int32_t *values, std::uint64_t *texts,
                               std::uint32_t *aboves) {
  __m128i magnitudes[2];
  unsigned large = 0;
  for (std::size_t half = 0; half < 2; ++half) {
    __m128i four;
    std::memcpy(&four, values + 4 * half, sizeof four);
    const __m128i sign = _mm_srai_epi32(four, 31);
    magnitudes[half] = _mm_sub_epi32(_mm_xor_si128(four, sign), sign);
    // 10^8 or more when one less is above 10^8 - 2 as a signed number: 0 is
    // not, and INT32_MIN's magnitude, 2^31, is.
    const __m128i above = _mm_cmpgt_epi32(_mm_sub_epi32(magnitudes[half], _mm_set1_epi32(1)),
                                          _mm_set1_epi32(static_cast<int>(ninedigits - 2)));
    large |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(above))) << (4 * half);
  }
  if (large != 0) {
    for (std::size_t half = 0; half < 2; ++half) {
      const __m128i quotients = quotientsby(magnitudes[half], 1441151881, 57);
      std::memcpy(aboves + 4 * half, &quotients, sizeof quotients);
      // The products by 10^8 fit the low halves of the 64-bit lanes.
      const __m128i even = _mm_mul_epu32(quotients, _mm_set1_epi64x(ninedigits));
      const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(quotients, 32), _mm_set1_epi64x(ninedigits));
      magnitudes[half] =
          _mm_sub_epi32(magnitudes[half], _mm_or_si128(even, _mm_slli_epi64(odd, 32)));
    }
  }
  // The quotients fit a signed 16-bit lane, and the rests are exact in the
  // low 16 bits of each magnitude.
  const __m128i high = _mm_packs_epi32(quotientsby(magnitudes[0], 109951163, 40),
                                       quotientsby(magnitudes[1], 109951163, 40));
  const __m128i lowhalves = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(magnitudes[0], 16), 16),
                                            _mm_srai_epi32(_mm_slli_epi32(magnitudes[1], 16), 16));
  const __m128i low = _mm_sub_epi16(lowhalves, _mm_mullo_epi16(high, _mm_set1_epi16(10000)));
  const __m128i highhundreds = hundreds(high);
  const __m128i lowhundreds = hundreds(low);
  const __m128i first = twodigits(highhundreds);
  const __m128i second =
      twodigits(_mm_sub_epi16(high, _mm_mullo_epi16(highhundreds, _mm_set1_epi16(100))));
  const __m128i third = twodigits(lowhundreds);
  const __m128i fourth =
      twodigits(_mm_sub_epi16(low, _mm_mullo_epi16(lowhundreds, _mm_set1_epi16(100))));
  // Each number's four pairs of digits side by side.
  const __m128i zeros = _mm_set1_epi8('0');
  const __m128i highpairs[2] = {_mm_unpacklo_epi16(first, second),
                                _mm_unpackhi_epi16(first, second)};
  const __m128i lowpairs[2] = {_mm_unpacklo_epi16(third, fourth),
                               _mm_unpackhi_epi16(third, fourth)};
  for (std::size_t half = 0; half < 2; ++half) {
    const __m128i two = _mm_add_epi8(_mm_unpacklo_epi32(highpairs[half], lowpairs[half]), zeros);
    const __m128i other = _mm_add_epi8(_mm_unpackhi_epi32(highpairs[half], lowpairs[half]), zeros);
    std::memcpy(texts + 4 * half, &two, sizeof two);
    std::memcpy(texts + 4 * half + 2, &other, sizeof other);
  }
  return large;
}
#endif

// digittextsbywords in the baseline form the machine has.
inline unsigned digittexts(const std::int32_t *values, std::uint64_t *texts,
                           std::uint32_t *aboves) {
#ifdef __SSE2__
  return digittextssse2(values, texts, aboves);
#else
  return digittextsbywords(values, texts, aboves);
#endif
}

// The digits of a magnitude of quotient `above` by 10^8 and last eight
// digits `low` (eightdigittext) at `at`: none, one or two digits of
// `above`, then the eight, whose leading zeros count only when `above` has
// none; no branch on the length, which may be as random as the values.
// Stores at most ten bytes.
inline char *writetendigits(char *at, std::uint32_t above, std::uint64_t low) {
  const std::uint32_t tens = (above * 103) >> 10;
  const std::uint32_t high =
      static_cast<std::uint32_t>(above != 0) + static_cast<std::uint32_t>(tens != 0);
  store4(at, ((0x30 + tens) | (0x30 + above - tens * 10) << 8) >> 8 * (2 - high));
  at += high;
  const std::size_t leading =
      leadingzeros(low) & (std::size_t{0} - static_cast<std::size_t>(high == 0));
  store8(at, low >> 8 * leading);
  return at + (8 - leading);
}

// "%d" of `value` at `at`; stores at most eleven bytes. Out of line: the
// callers' loops write their common lines without it.
char *writeint(char *at, std::int32_t value);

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
