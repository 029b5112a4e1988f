#pragma once

#include "byte_lanes.hpp"
#include "cpu_forms.hpp"

#include <cstddef>
#include <cstdint>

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
// lowest bytes that are '0', but for the last digit, from which one less
// than '0' is taken, so that it is never zero.
inline std::size_t leadingzeros(std::uint64_t text) {
  return lowestbyte(text - 0x2F30303030303030);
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

// Lines of a two-byte prefix and "%d" of a value, `count` of them, at `at`:
// made eight at a time where the CPU has AVX-512, one at a time by writeint
// elsewhere. Both arrays are read up to `count` rounded up to a multiple of
// `numberbatch`. Line k takes the lowest
// two bytes of `prefixes[k]`, whose third byte is '-', and whose fourth is
// free. Stores no more than numberlinesroom(count) bytes.
char *writenumberlines(char *at, const std::uint32_t *prefixes, const std::int32_t *values,
                       std::size_t count);
