#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

// Eight bytes handled at once as one 64-bit word, the first byte lowest.
static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");

inline constexpr std::uint64_t highbits = 0x8080808080808080;

inline std::uint64_t load8(const char *at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, at, sizeof bytes);
  return bytes;
}

// The index of the lowest non-zero byte of `word`, which is not zero; unlike
// std::countr_zero it needs no test for zero.
inline int lowestbyte(std::uint64_t word) { return __builtin_ctzll(word) / 8; }

// Marks the high bit of the lowest zero byte of `word`, and possibly of later
// ones: subtracting one borrows through a zero byte and sets its high bit,
// which is kept only where the byte's own high bit was clear.
inline std::uint64_t zerobytes(std::uint64_t word) {
  return (word - 0x0101010101010101) & ~word & highbits;
}
