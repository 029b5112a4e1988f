#pragma once

#include <bit>
#include <cstddef>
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
