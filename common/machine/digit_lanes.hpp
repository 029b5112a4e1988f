#pragma once

#include "byte_lanes.hpp"

#include <cstdint>

// Decimal digits handled eight at a time in a 64-bit integer, the first
// byte lowest (load8).

// Marks the high bit of the lowest byte of `chunk` that is not a decimal
// digit, and possibly of later ones. A byte is a digit when subtracting '0'
// does not borrow below zero and adding 0x46 does not carry it past 0x7F,
// that is when it lies in 0x30..0x39; either failure sets the byte's high
// bit. Borrows and carries only disturb the bytes above the lowest one so
// marked.
inline std::uint64_t nondigits(std::uint64_t chunk) {
  return ((chunk - 0x3030303030303030) | (chunk + 0x4646464646464646)) & highbits;
}

// The value of eight decimal digits, the first in the lowest byte. Each
// step joins neighbouring lanes: multiplying by 1 + (10 << 8) (2561) adds
// ten times each digit to the next one up, giving two-digit values in
// every other byte; 1 + (100 << 16) (6553601) joins those into four-digit
// values, and 1 + (10000 << 32) (42949672960001) those into the
// eight-digit value, which the shift brings down. Only the low four bits of
// each byte are read.
inline std::uint64_t eightdigits(std::uint64_t chunk) {
  chunk = (chunk & 0x0F0F0F0F0F0F0F0F) * 2561 >> 8;
  chunk = (chunk & 0x00FF00FF00FF00FF) * 6553601 >> 16;
  return (chunk & 0x0000FFFF0000FFFF) * 42949672960001 >> 32;
}
