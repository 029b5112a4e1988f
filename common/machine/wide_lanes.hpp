#pragma once

#include "byte_lanes.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// The white-space mask and the offsets of a mask's set bits in the wider
// forms (cpu_forms.hpp), compiled for their own targets only, and called
// only where the CPU has them; each has its baseline twin in byte_lanes.hpp,
// which it is tested against.

// For each low half of a byte, the one white-space byte with that low half,
// or a byte no other byte with that low half equals after a byte shuffle
// (which gives zero for a byte whose high bit is set): 0x80 with the low
// half. So a byte is white space just when its shuffled table entry is
// itself. Four times over, for each 16-byte lane of a 64-byte register.
inline constexpr std::array<char, 64> spaceshuffle = [] {
  std::array<char, 64> table{};
  for (unsigned at = 0; at < 64; ++at) {
    table[at] = static_cast<char>(0x80 | (at & 0xF));
  }
  for (const char space : whitespacebytes) {
    for (unsigned lane = 0; lane < 64; lane += 16) {
      table[lane + (static_cast<unsigned char>(space) & 0xF)] = space;
    }
  }
  return table;
}();
static_assert([] {
  // No two white-space bytes share a low half (none has its high bit: see
  // byte_lanes.hpp).
  unsigned halves = 0;
  for (const char space : whitespacebytes) {
    halves |= 1U << (static_cast<unsigned char>(space) & 0xF);
  }
  return static_cast<std::size_t>(std::popcount(halves)) == whitespacebytes.size();
}());

#if TREETOOLS_WIDE_FORMS
#include <immintrin.h>

// One bit for each of the 64 bytes at `at`, the first byte's lowest: set
// where the byte is white space. With AVX2, 32 bytes at a time.
[[gnu::target("avx2")]] inline std::uint64_t spacemask64avx2(const char *at) {
  const __m256i table = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(spaceshuffle.data()));
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at + 32));
  const auto lowmask = static_cast<unsigned>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, low), low)));
  const auto highmask = static_cast<unsigned>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_shuffle_epi8(table, high), high)));
  return std::uint64_t{lowmask} | std::uint64_t{highmask} << 32;
}

// The same for 64 bytes in a register, with AVX-512 BW: one shuffle, one
// compare.
[[gnu::target("avx512f,avx512bw")]] inline std::uint64_t spacemask64avx512(__m512i bytes) {
  const __m512i table = _mm512_loadu_si512(spaceshuffle.data());
  return _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(table, bytes), bytes);
}

[[gnu::target("avx512f,avx512bw")]] inline std::uint64_t spacemask64avx512(const char *at) {
  return spacemask64avx512(_mm512_loadu_si512(at));
}

// The byte offsets 0 to 63, for the compress below.
inline constexpr std::array<std::uint8_t, 64> byteoffsets = [] {
  std::array<std::uint8_t, 64> offsets{};
  for (std::size_t at = 0; at < 64; ++at) {
    offsets[at] = static_cast<std::uint8_t>(at);
  }
  return offsets;
}();

// Writes `at` + k for each set bit k of `starts`, which has no two
// neighbouring bits set, lowest first, from `out`, and returns how many were
// written; all 32 lanes from `out` are written, and `at` + 63 must be below
// 2^16. With VBMI2: the offsets of the set bits compressed into the low
// bytes of a register, at most 32 of them, widened to sixteen bits and
// stored in one store.
[[gnu::target("avx512f,avx512bw,avx512vbmi2,popcnt")]] inline std::size_t
setbitsavx512(std::uint16_t *out, std::uint64_t starts, std::uint16_t at) {
  const __m512i offsets = _mm512_loadu_si512(byteoffsets.data());
  const __m512i packed = _mm512_maskz_compress_epi8(starts, offsets);
  const __m512i wide =
      _mm512_add_epi16(_mm512_cvtepu8_epi16(_mm512_maskz_extracti64x4_epi64(0xF, packed, 0)),
                       _mm512_set1_epi16(static_cast<short>(at)));
  _mm512_storeu_si512(out, wide);
  return static_cast<std::size_t>(__builtin_popcountll(starts));
}
#endif
