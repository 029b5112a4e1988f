#include "number_text.hpp"

#include <algorithm>
#include <array>

#if TREETOOLS_WIDE_FORMS
#include <immintrin.h>

// GCC's AVX-512 intrinsics start from an undefined vector, which its
// warnings count as uninitialized.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

// Where each byte of four lines of writenumberlinesavx512 comes from, the
// lines `first` to `first` + 3, sixteen bytes each: the line's prefix
// word's first three bytes, its two high digits, its eight low digits, the
// prefix word's fourth byte (the newline), and two zero bytes. Indices from
// 64 on are the second table's bytes: the prefix words, then the high
// digits, then zeros.
constexpr std::array<char, 64> linebytes(int first) {
  std::array<char, 64> from{};
  for (std::size_t line = 0; line < 4; ++line) {
    const int k = first + static_cast<int>(line);
    char *slot = from.data() + 16 * line;
    slot[0] = static_cast<char>(64 + 4 * k);
    slot[1] = static_cast<char>(64 + 4 * k + 1);
    slot[2] = static_cast<char>(64 + 4 * k + 2);
    slot[3] = static_cast<char>(64 + 32 + 2 * k);
    slot[4] = static_cast<char>(64 + 32 + 2 * k + 1);
    for (int digit = 0; digit < 8; ++digit) {
      slot[5 + digit] = static_cast<char>(8 * k + digit);
    }
    slot[13] = static_cast<char>(64 + 4 * k + 3);
    slot[14] = 64 + 48;
    slot[15] = 64 + 48;
  }
  return from;
}

constexpr std::array<char, 64> firstlines = linebytes(0);
constexpr std::array<char, 64> lastlines = linebytes(4);

// A line's ten digits, bytes 3 to 12 of its sixteen, in each 16-bit group.
constexpr std::uint64_t digitbytes = 0x1FF81FF81FF81FF8;
// The last digit, which is kept when all are zero.
constexpr std::uint64_t lastdigit = 0x1000100010001000;
// The lowest digit byte, which a carry starts from.
constexpr std::uint64_t lowestdigit = 0x0008000800080008;

// The bytes of four lines to keep, from the non-zero bytes `nonzero` of
// their sixteen each: all but the two zeros, a blank sign and the leading
// zeros. In each group, the digits from the lowest non-zero one on are the
// digits that are set or lie above it: D | -D within the digits, where
// -D = ~D + 1 carries no further than the last digit, which is set.
std::uint64_t keptbytes(std::uint64_t nonzero) {
  const std::uint64_t digits = (nonzero & digitbytes) | lastdigit;
  const std::uint64_t fromfirst = (digits | ((~digits & digitbytes) + lowestdigit)) & digitbytes;
  return fromfirst | (nonzero & ~digitbytes);
}

} // namespace

// The eight lines in two registers of four lines, sixteen bytes a line,
// each line's bytes then packed together (vpcompressb) without the
// bytes it does not keep: a zero in place of the sign of a value that is not
// negative, its leading zeros, and the padding. The low eight digits are
// made as eightdigittext makes them, the two above from the quotient by
// 10^8.
[[gnu::target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi2,popcnt")]] char *
writenumberlinesavx512(char *at, const std::uint32_t *prefixes, const std::int32_t *values,
                       std::size_t count) {
  const __m256i signed8 = _mm256_loadu_si256(reinterpret_cast<const __m256i_u *>(values));
  const __m512i wide = _mm512_cvtepu32_epi64(_mm256_abs_epi32(signed8));
  // The prefix words with their '-' where the value is negative, and the
  // newline in their fourth byte.
  const __m256i minus =
      _mm256_and_si256(_mm256_srai_epi32(signed8, 31), _mm256_set1_epi32(0xFF0000));
  const __m256i words = _mm256_or_si256(
      _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i_u *>(prefixes)),
                       _mm256_or_si256(minus, _mm256_set1_epi32(0xFFFF))),
      _mm256_set1_epi32(0x0A000000));
  const __m512i above =
      _mm512_srli_epi64(_mm512_mul_epu32(wide, _mm512_set1_epi64(1441151881)), 57);
  const __m512i below =
      _mm512_sub_epi64(wide, _mm512_mul_epu32(above, _mm512_set1_epi64(ninedigits)));
  const __m512i high = _mm512_srli_epi64(_mm512_mul_epu32(below, _mm512_set1_epi64(109951163)), 40);
  const __m512i low = _mm512_sub_epi64(below, _mm512_mul_epu32(high, _mm512_set1_epi64(10000)));
  const __m512i fours = _mm512_or_si512(high, _mm512_slli_epi64(low, 32));
  const __m512i hundreds = _mm512_srli_epi16(_mm512_mulhi_epu16(fours, _mm512_set1_epi32(5243)), 3);
  const __m512i twos = _mm512_or_si512(
      hundreds,
      _mm512_slli_epi32(
          _mm512_sub_epi16(fours, _mm512_mullo_epi16(hundreds, _mm512_set1_epi32(100))), 16));
  const __m512i tens = _mm512_mulhi_epu16(twos, _mm512_set1_epi16(6554));
  const __m512i digits = _mm512_or_si512(
      tens, _mm512_slli_epi16(
                _mm512_sub_epi16(twos, _mm512_mullo_epi16(tens, _mm512_set1_epi16(10))), 8));
  // The two high digits (0 to 42), in the low 16 bits of each lane.
  const __m512i hightens = _mm512_mulhi_epu16(above, _mm512_set1_epi64(6554));
  const __m512i highdigits = _mm512_or_si512(
      hightens,
      _mm512_slli_epi16(
          _mm512_sub_epi16(above, _mm512_mullo_epi16(hightens, _mm512_set1_epi64(10))), 8));
  const __m512i table =
      _mm512_inserti32x4(_mm512_zextsi256_si512(words), _mm512_cvtepi64_epi16(highdigits), 2);
  // '0' added to the digit bytes once the zeros are found.
  const __m512i ascii = _mm512_maskz_set1_epi8(static_cast<__mmask64>(0x1FF81FF81FF81FF8), '0');
  // Lines past `count` keep nothing.
  const unsigned used = (1U << count) - 1;
  char *end = at;
  for (int half = 0; half < 2; ++half) {
    __m512i from;
    std::memcpy(&from, (half == 0 ? firstlines : lastlines).data(), sizeof from);
    const __m512i lines = _mm512_permutex2var_epi8(digits, from, table);
    const auto nonzero = static_cast<std::uint64_t>(_mm512_test_epi8_mask(lines, lines));
    const std::uint64_t slots = _pdep_u64(used >> (4 * half), 0x0001000100010001) * 0xFFFF;
    const std::uint64_t kept = keptbytes(nonzero) & slots;
    const __m512i packed = _mm512_maskz_compress_epi8(kept, _mm512_add_epi8(lines, ascii));
    _mm512_storeu_si512(end, packed);
    end += _mm_popcnt_u64(kept);
  }
  return end;
}
#pragma GCC diagnostic pop
#endif

char *writeint(char *at, std::int32_t value) {
  // The sign in arithmetic, which compilers leave without a branch: random
  // signs would defeat prediction.
  const std::uint32_t m = magnitude(value);
  *at = '-';
  at += static_cast<std::uint32_t>(value) >> 31;
  const std::uint32_t above = hundredmillions(m);
  return writetendigits(at, above, eightdigittext(m - above * ninedigits));
}

namespace {

// writenumberlines for up to eight lines, a line at a time.
char *writenumberlinesbylines(char *at, const std::uint32_t *prefixes, const std::int32_t *values,
                              std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    store4(at, prefixes[k]);
    at = writeint(at + 2, values[k]);
    *at++ = '\n';
  }
  return at;
}

} // namespace

char *writenumberlines(char *at, const std::uint32_t *prefixes, const std::int32_t *values,
                       std::size_t count) {
  auto *lines = &writenumberlinesbylines;
#if TREETOOLS_WIDE_FORMS
  if (cpuform() == CpuForm::avx512) {
    lines = &writenumberlinesavx512;
  }
#endif
  for (std::size_t k = 0; k < count; k += numberbatch) {
    at = lines(at, prefixes + k, values + k, std::min(numberbatch, count - k));
  }
  return at;
}
