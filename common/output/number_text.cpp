#include "number_text.hpp"

#if TREETOOLS_WIDE_FORMS
#include <immintrin.h>

// The AVX-512 intrinsics of some compilers start from an undefined vector,
// which their warnings count as uninitialized.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// eightdigittext in each 64-bit lane, as eightdigittexts2 is written.
[[gnu::target("avx512f,avx512bw,avx512vl")]] unsigned
digittextsavx512(const std::int32_t (&values)[numberbatch], std::uint64_t (&texts)[numberbatch]) {
  const __m256i magnitudes =
      _mm256_abs_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i_u *>(values)));
  const unsigned large =
      _mm256_cmpge_epu32_mask(magnitudes, _mm256_set1_epi32(static_cast<int>(ninedigits)));
  const __m512i wide = _mm512_cvtepu32_epi64(magnitudes);
  const __m512i high = _mm512_srli_epi64(_mm512_mul_epu32(wide, _mm512_set1_epi64(109951163)), 40);
  const __m512i low = _mm512_sub_epi64(wide, _mm512_mul_epu32(high, _mm512_set1_epi64(10000)));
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
  _mm512_storeu_si512(texts, _mm512_add_epi8(digits, _mm512_set1_epi8('0')));
  return large;
}
#pragma GCC diagnostic pop
#endif

char *writenumberlines(char *at, const std::uint32_t (&prefixes)[numberbatch],
                       const std::int32_t (&values)[numberbatch], std::size_t count) {
  std::uint64_t texts[numberbatch];
  const unsigned large = digittexts(values, texts);
  if ((large & ((1U << count) - 1)) != 0) {
    for (std::size_t k = 0; k < count; ++k) {
      store4(at, prefixes[k]);
      at = writeint(at + 2, values[k]);
      *at++ = '\n';
    }
    return at;
  }
  for (std::size_t k = 0; k < count; ++k) {
    store4(at, prefixes[k]);
    at += 2 + (static_cast<std::uint32_t>(values[k]) >> 31);
    const std::size_t leading = leadingzeros(texts[k]);
    store8(at, texts[k] >> 8 * leading);
    at += 8 - leading;
    *at++ = '\n';
  }
  return at;
}
