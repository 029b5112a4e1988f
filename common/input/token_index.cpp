#include "token_index.hpp"

#include "byte_lanes.hpp"
#include "wide_lanes.hpp"

#include <cstring>

namespace {

using Indexed = TokenIndex::Indexed;
constexpr std::size_t groupbytes = TokenIndex::groupbytes;

// The starts of a group whose white space is `spaces`, after a byte that is
// white space when `afterspace` is 1; `afterspace` becomes whether the
// group's last byte is.
std::uint64_t groupstarts(std::uint64_t spaces, std::uint64_t &afterspace) {
  const std::uint64_t starts = ~spaces & (spaces << 1 | afterspace);
  afterspace = spaces >> 63;
  return starts;
}

// The baseline: SSE2 or eight bytes at a time (spacemask64), the offsets by
// a table (setbits). A last group shorter than 64 bytes is copied, so that
// no byte past the input is read.
Indexed indexbaseline(const char *from, const char *end, std::uint64_t afterspace,
                      std::uint16_t *offsets) {
  const char *at = from;
  std::size_t count = 0;
  for (std::size_t group = 0; group < TokenIndex::stretchgroups && at != end; ++group) {
    const auto bytesleft = static_cast<std::size_t>(end - at);
    const auto offset = static_cast<std::uint16_t>(at - from);
    if (bytesleft < groupbytes) {
      char tail[groupbytes] = {};
      std::memcpy(tail, at, bytesleft);
      const std::uint64_t within = (std::uint64_t{1} << bytesleft) - 1;
      count +=
          setbits(offsets + count, groupstarts(spacemask64(tail), afterspace) & within, offset);
      at = end;
      break;
    }
    count += setbits(offsets + count, groupstarts(spacemask64(at), afterspace), offset);
    at += groupbytes;
  }
  return {at, count, afterspace};
}

#if TREETOOLS_WIDE_FORMS
// AVX2: the mask 32 bytes at a time, the offsets as the baseline writes them.
[[gnu::target("avx2,bmi,bmi2,popcnt")]] Indexed
indexavx2(const char *from, const char *end, std::uint64_t afterspace, std::uint16_t *offsets) {
  const char *at = from;
  std::size_t count = 0;
  for (std::size_t group = 0; group < TokenIndex::stretchgroups && at != end; ++group) {
    const auto bytesleft = static_cast<std::size_t>(end - at);
    const auto offset = static_cast<std::uint16_t>(at - from);
    if (bytesleft < groupbytes) {
      char tail[groupbytes] = {};
      std::memcpy(tail, at, bytesleft);
      const std::uint64_t within = (std::uint64_t{1} << bytesleft) - 1;
      count +=
          setbits(offsets + count, groupstarts(spacemask64avx2(tail), afterspace) & within, offset);
      at = end;
      break;
    }
    count += setbits(offsets + count, groupstarts(spacemask64avx2(at), afterspace), offset);
    at += groupbytes;
  }
  return {at, count, afterspace};
}

// AVX-512: the mask in one compare, the offsets compressed and stored a
// group at a time; a last group shorter than 64 bytes is loaded under a
// mask, which reads no byte past the input.
[[gnu::target("avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt")]] Indexed
indexavx512(const char *from, const char *end, std::uint64_t afterspace, std::uint16_t *offsets) {
  const char *at = from;
  std::size_t count = 0;
  for (std::size_t group = 0; group < TokenIndex::stretchgroups && at != end; ++group) {
    const auto bytesleft = static_cast<std::size_t>(end - at);
    const auto offset = static_cast<std::uint16_t>(at - from);
    if (bytesleft < groupbytes) {
      const std::uint64_t within = _bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(bytesleft));
      const __m512i bytes = _mm512_maskz_loadu_epi8(within, at);
      count += setbitsavx512(offsets + count,
                             groupstarts(spacemask64avx512(bytes), afterspace) & within, offset);
      at = end;
      break;
    }
    count +=
        setbitsavx512(offsets + count,
                      groupstarts(spacemask64avx512(_mm512_loadu_si512(at)), afterspace), offset);
    at += groupbytes;
  }
  return {at, count, afterspace};
}

// GCC's AVX-512 headers fill unused lanes from a deliberately undefined
// register, which its flow analysis takes for an uninitialised read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Eight tokens at a time, one in each 64-bit lane: the eight bytes from its
// start, a sign taken off (which shifts a zero in at the top), and the
// lowest byte that is no digit found as the lowest set bit of the lane's
// marks. The token is converted when that byte is white space and at least
// one digit comes before it: the digits are shifted up to the top bytes and
// joined by multiply-adds, two digits, then four, then eight.
[[gnu::target("avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt")]] void
convertavx512(const char *stretch, std::uint16_t *offsets, std::size_t count,
              std::uint64_t *values) {
  // The lanes past the last start read the stretch's first bytes.
  std::memset(offsets + count, 0, 8 * sizeof *offsets);
  const __m512i table = _mm512_loadu_si512(spaceshuffle.data());
  const __m512i zero = _mm512_setzero_si512();
  const __m512i lowbyte = _mm512_set1_epi64(0xFF);
  const __m512i lowbits = _mm512_set1_epi8(1);
  const __m512i tens = _mm512_set1_epi16(0x010A);      // bytes 10, 1
  const __m512i hundreds = _mm512_set1_epi32(0x10064); // halves 100, 1
  for (std::size_t i = 0; i < count; i += 8) {
    __m512i x = _mm512_set_epi64(static_cast<long long>(load8(stretch + offsets[i + 7])),
                                 static_cast<long long>(load8(stretch + offsets[i + 6])),
                                 static_cast<long long>(load8(stretch + offsets[i + 5])),
                                 static_cast<long long>(load8(stretch + offsets[i + 4])),
                                 static_cast<long long>(load8(stretch + offsets[i + 3])),
                                 static_cast<long long>(load8(stretch + offsets[i + 2])),
                                 static_cast<long long>(load8(stretch + offsets[i + 1])),
                                 static_cast<long long>(load8(stretch + offsets[i])));
    const __m512i first = _mm512_and_si512(x, lowbyte);
    const __mmask8 negative = _mm512_cmpeq_epi64_mask(first, _mm512_set1_epi64('-'));
    const __mmask8 sign = negative | _mm512_cmpeq_epi64_mask(first, _mm512_set1_epi64('+'));
    x = _mm512_mask_srli_epi64(x, sign, x, 8);
    const __mmask64 nodigit =
        _mm512_cmpgt_epu8_mask(_mm512_sub_epi8(x, _mm512_set1_epi8('0')), _mm512_set1_epi8(9));
    const __mmask64 space = _mm512_cmpeq_epi8_mask(_mm512_shuffle_epi8(table, x), x);
    const __m512i marks = _mm512_movm_epi8(nodigit);
    // 1 << 8k, k the number of digits (zero when all eight are digits).
    const __m512i end = _mm512_and_si512(marks, _mm512_sub_epi64(zero, marks));
    const __mmask8 converted = _mm512_test_epi64_mask(end, _mm512_movm_epi8(space)) &
                               _mm512_testn_epi64_mask(end, lowbyte);
    const __m512i digits = _mm512_sad_epu8(
        _mm512_and_si512(_mm512_sub_epi64(end, _mm512_set1_epi64(1)), lowbits), zero);
    const __m512i top =
        _mm512_sllv_epi64(x, _mm512_sub_epi64(_mm512_set1_epi64(64), _mm512_slli_epi64(digits, 3)));
    const __m512i pairs = _mm512_maddubs_epi16(_mm512_and_si512(top, _mm512_set1_epi8(0xF)), tens);
    const __m512i quads = _mm512_madd_epi16(pairs, hundreds);
    const __m512i magnitude = _mm512_add_epi64(_mm512_mul_epu32(quads, _mm512_set1_epi64(10000)),
                                               _mm512_srli_epi64(quads, 32));
    const __m512i value = _mm512_mask_sub_epi64(magnitude, negative, zero, magnitude);
    _mm512_store_si512(values + i,
                       _mm512_mask_add_epi64(_mm512_set1_epi64(TokenIndex::unconverted), converted,
                                             value, _mm512_set1_epi64(TokenIndex::storedzero)));
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

} // namespace

TokenIndex::Indexer TokenIndex::indexerfor(CpuForm form) {
  assert(cpuhas(form));
  switch (form) {
#if TREETOOLS_WIDE_FORMS
  case CpuForm::avx512:
    return indexavx512;
  case CpuForm::avx2:
    return indexavx2;
#else
  case CpuForm::avx512:
  case CpuForm::avx2:
#endif
  case CpuForm::baseline:
    break;
  }
  return indexbaseline;
}

TokenIndex::Converter TokenIndex::converterfor([[maybe_unused]] CpuForm form) {
  assert(cpuhas(form));
#if TREETOOLS_WIDE_FORMS
  if (form == CpuForm::avx512) {
    return convertavx512;
  }
#endif
  return nullptr;
}
