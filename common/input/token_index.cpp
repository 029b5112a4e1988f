#include "token_index.hpp"

#include "byte_lanes.hpp"
#include "wide_lanes.hpp"

#include <algorithm>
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

// The end of the whole groups that a stretch from `from` may index: up to
// `end`, within the stretch's most bytes.
const char *wholegroupsend(const char *from, const char *end) {
  const std::size_t whole = static_cast<std::size_t>(end - from) & ~(groupbytes - 1);
  return from + std::min(whole, TokenIndex::stretchbytes);
}

// Whether the bytes from `at` are the input's last, fewer than a group, and
// the index has room for their starts.
bool shortgroupleft(const char *at, const char *end, std::size_t count) {
  return at != end && static_cast<std::size_t>(end - at) < groupbytes &&
         count <= TokenIndex::groupstartsroom;
}

// The mask (`mask`) of the `bytes` bytes at `at`, fewer than a group, the
// input's last: they are copied, so that no byte past the input is read.
template <std::uint64_t (*mask)(const char *)>
[[gnu::always_inline]] inline std::uint64_t copiedmask(const char *at, std::size_t bytes) {
  char tail[groupbytes] = {};
  std::memcpy(tail, at, bytes);
  return mask(tail);
}

// A stretch indexed with the mask of each group by `mask`, of a last group
// shorter than 64 bytes by `lastmask`, and the offsets by `set` (setbits or
// a wider twin). Inlined into each form's indexer, whose target lets the
// three be inlined too.
template <std::uint64_t (*mask)(const char *), std::uint64_t (*lastmask)(const char *, std::size_t),
          std::size_t (*set)(std::uint16_t *, std::uint64_t, std::uint16_t)>
[[gnu::always_inline]] inline Indexed
indexgroups(const char *from, const char *end, std::uint64_t afterspace, std::uint16_t *offsets) {
  const char *stop = wholegroupsend(from, end);
  const char *at = from;
  std::size_t count = 0;
  while (at != stop && count <= TokenIndex::groupstartsroom) {
    count += set(offsets + count, groupstarts(mask(at), afterspace),
                 static_cast<std::uint16_t>(at - from));
    at += groupbytes;
  }
  if (shortgroupleft(at, end, count)) {
    const auto bytesleft = static_cast<std::size_t>(end - at);
    const std::uint64_t within = (std::uint64_t{1} << bytesleft) - 1;
    count += set(offsets + count, groupstarts(lastmask(at, bytesleft), afterspace) & within,
                 static_cast<std::uint16_t>(at - from));
    at = end;
  }
  return {at, count, afterspace};
}

// The baseline: SSE2 or eight bytes at a time (spacemask64), the offsets by
// a table.
Indexed indexbaseline(const char *from, const char *end, std::uint64_t afterspace,
                      std::uint16_t *offsets) {
  return indexgroups<spacemask64, copiedmask<spacemask64>, setbits>(from, end, afterspace, offsets);
}

#if TREETOOLS_WIDE_FORMS
// AVX2: the mask 32 bytes at a time, the offsets as the baseline's.
[[gnu::target("avx2,bmi,bmi2,popcnt")]] Indexed
indexavx2(const char *from, const char *end, std::uint64_t afterspace, std::uint16_t *offsets) {
  return indexgroups<spacemask64avx2, copiedmask<spacemask64avx2>, setbits>(from, end, afterspace,
                                                                            offsets);
}

#define TREETOOLS_INDEX512 "avx512f,avx512bw,avx512vbmi2,bmi,bmi2,popcnt"

// AVX-512: the mask of a whole group in one compare.
[[gnu::target(TREETOOLS_INDEX512)]] inline std::uint64_t groupmaskavx512(const char *at) {
  return spacemask64avx512(_mm512_loadu_si512(at));
}

// The mask of a last group shorter than 64 bytes, loaded under a mask,
// which reads no byte past the input.
[[gnu::target(TREETOOLS_INDEX512)]] inline std::uint64_t lastmaskavx512(const char *at,
                                                                        std::size_t bytes) {
  return spacemask64avx512(
      _mm512_maskz_loadu_epi8(_bzhi_u64(~std::uint64_t{0}, static_cast<unsigned>(bytes)), at));
}

// AVX-512: the offsets compressed and stored a group at a time.
[[gnu::target(TREETOOLS_INDEX512)]] Indexed
indexavx512(const char *from, const char *end, std::uint64_t afterspace, std::uint16_t *offsets) {
  return indexgroups<groupmaskavx512, lastmaskavx512, setbitsavx512>(from, end, afterspace,
                                                                     offsets);
}
#undef TREETOOLS_INDEX512

// GCC's AVX-512 headers fill unused lanes from a deliberately undefined
// register, which its flow analysis takes for an uninitialised read.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#define TREETOOLS_AVX512 "avx512f,avx512bw,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt"

// The eight bytes at each lane's token plus `ahead`, for eight tokens.
[[gnu::target(TREETOOLS_AVX512)]] inline __m512i
gather8(const char *stretch, const std::uint16_t *offsets, std::size_t ahead) {
  const auto at = [&](std::size_t lane) {
    return static_cast<long long>(load8(stretch + offsets[lane] + ahead));
  };
  return _mm512_set_epi64(at(7), at(6), at(5), at(4), at(3), at(2), at(1), at(0));
}

// In each lane, 1 << 8k for the lowest byte k that is no digit, or zero.
[[gnu::target(TREETOOLS_AVX512)]] inline __m512i firstnodigit(__m512i lanes) {
  const __m512i marks = _mm512_movm_epi8(
      _mm512_cmpgt_epu8_mask(_mm512_sub_epi8(lanes, _mm512_set1_epi8('0')), _mm512_set1_epi8(9)));
  return _mm512_and_si512(marks, _mm512_sub_epi64(_mm512_setzero_si512(), marks));
}

// How many bytes come before the byte that `end` (firstnodigit) marks.
[[gnu::target(TREETOOLS_AVX512)]] inline __m512i bytesbefore(__m512i end) {
  return _mm512_sad_epu8(
      _mm512_and_si512(_mm512_sub_epi64(end, _mm512_set1_epi64(1)), _mm512_set1_epi8(1)),
      _mm512_setzero_si512());
}

// The value of the first `count` digits of each lane (at most eight): they
// are shifted up to the top bytes (a count of zero shifts everything out)
// and joined by multiply-adds, two digits, then four, then eight.
[[gnu::target(TREETOOLS_AVX512)]] inline __m512i joindigits(__m512i lanes, __m512i count) {
  const __m512i top = _mm512_sllv_epi64(
      lanes, _mm512_sub_epi64(_mm512_set1_epi64(64), _mm512_slli_epi64(count, 3)));
  const __m512i pairs = _mm512_maddubs_epi16(_mm512_and_si512(top, _mm512_set1_epi8(0xF)),
                                             _mm512_set1_epi16(0x010A));      // bytes 10, 1
  const __m512i quads = _mm512_madd_epi16(pairs, _mm512_set1_epi32(0x10064)); // halves 100, 1
  return _mm512_add_epi64(_mm512_mul_epu32(quads, _mm512_set1_epi64(10000)),
                          _mm512_srli_epi64(quads, 32));
}

// Eight tokens' values, and which lanes hold a converted number.
struct Converted {
  __m512i values;
  __mmask8 lanes;
};

// The tokens of `low` (a sign taken off), each of at most seven digits,
// whose lowest byte that is no digit `lowend` marks: always in range.
[[gnu::target(TREETOOLS_AVX512)]] inline Converted convertshort(__m512i low, __m512i lowend,
                                                                __mmask8 negative) {
  const std::uint64_t space = spacemask64avx512(low);
  const __m512i magnitude = joindigits(low, bytesbefore(lowend));
  return {_mm512_mask_sub_epi64(magnitude, negative, _mm512_setzero_si512(), magnitude),
          static_cast<__mmask8>(_mm512_test_epi64_mask(lowend, _mm512_movm_epi8(space)) &
                                _mm512_testn_epi64_mask(lowend, _mm512_set1_epi64(0xFF)))};
}

// The tokens whose first eight bytes are `x` and next eight `y`, after a
// sign where `sign`: the eight digits that follow it, then up to seven more
// within the sixteen bytes, saturated (the value of fifteen digits fits in
// 64 bits).
[[gnu::target(TREETOOLS_AVX512)]] inline Converted convertlong(__m512i x, __m512i y, __mmask8 sign,
                                                               __mmask8 negative) {
  const __m512i powers = _mm512_set_epi64(10000000, 1000000, 100000, 10000, 1000, 100, 10, 1);
  const __m512i first8 = _mm512_mask_shrdi_epi64(x, sign, x, y, 8);
  const __m512i next8 = _mm512_mask_srli_epi64(y, sign, y, 8);
  const __m512i firstend = firstnodigit(first8);
  const __m512i nextend = firstnodigit(next8);
  const __mmask8 eight = _mm512_testn_epi64_mask(firstend, firstend);
  const __m512i more = _mm512_maskz_mov_epi64(eight, bytesbefore(nextend));
  const std::uint64_t firstspace = spacemask64avx512(first8);
  const std::uint64_t nextspace = spacemask64avx512(next8);
  const __mmask8 converted = (_mm512_test_epi64_mask(firstend, _mm512_movm_epi8(firstspace)) &
                              _mm512_testn_epi64_mask(firstend, _mm512_set1_epi64(0xFF))) |
                             (eight & _mm512_test_epi64_mask(nextend, _mm512_movm_epi8(nextspace)));
  const __m512i magnitude =
      _mm512_add_epi64(_mm512_mul_epu32(joindigits(first8, bytesbefore(firstend)),
                                        _mm512_permutexvar_epi64(more, powers)),
                       joindigits(next8, more));
  const __m512i most = _mm512_mask_blend_epi64(negative, _mm512_set1_epi64(0x7FFFFFFF),
                                               _mm512_set1_epi64(0x80000000));
  const __m512i clamped = _mm512_min_epu64(magnitude, most);
  return {_mm512_mask_sub_epi64(clamped, negative, _mm512_setzero_si512(), clamped), converted};
}

// Eight tokens at a time, one in each 64-bit lane: the eight bytes from its
// start, a sign taken off, and the lowest byte that is no digit found as the
// lowest set bit of the lane's marks. Where eight digits may not end the
// number in some lane, the next eight bytes of each too, up to sixteen bytes
// with the sign.
// The token is converted when at least one digit comes before that byte and
// it is white space; the value saturates as "%d"'s does.
[[gnu::target(TREETOOLS_AVX512)]] void convertavx512(const char *stretch, std::uint16_t *offsets,
                                                     std::size_t count, std::uint64_t *values) {
  // The lanes past the last start read the stretch's first bytes.
  std::memset(offsets + count, 0, 8 * sizeof *offsets);
  for (std::size_t i = 0; i < count; i += 8) {
    const __m512i x = gather8(stretch, offsets + i, 0);
    const __m512i first = _mm512_and_si512(x, _mm512_set1_epi64(0xFF));
    const __mmask8 negative = _mm512_cmpeq_epi64_mask(first, _mm512_set1_epi64('-'));
    const __mmask8 sign = negative | _mm512_cmpeq_epi64_mask(first, _mm512_set1_epi64('+'));
    const __m512i low = _mm512_mask_srli_epi64(x, sign, x, 8);
    const __m512i lowend = firstnodigit(low);
    // Lanes whose first eight bytes after the sign may all be digits.
    const __mmask8 long8 =
        _mm512_testn_epi64_mask(lowend, lowend) |
        (sign & _mm512_cmpeq_epi64_mask(lowend, _mm512_set1_epi64(std::int64_t{1} << 56)));
    const Converted converted =
        long8 == 0 ? convertshort(low, lowend, negative)
                   : convertlong(x, gather8(stretch, offsets + i, 8), sign, negative);
    _mm512_store_si512(values + i,
                       _mm512_mask_add_epi64(_mm512_set1_epi64(TokenIndex::unconverted),
                                             converted.lanes, converted.values,
                                             _mm512_set1_epi64(TokenIndex::storedzero)));
  }
}
#undef TREETOOLS_AVX512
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
