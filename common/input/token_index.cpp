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
      count += setbits(offsets + count, groupstarts(spacemask64(tail), afterspace) & within, offset);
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
[[gnu::target("avx2,bmi,bmi2,popcnt")]] Indexed indexavx2(const char *from, const char *end,
                                                         std::uint64_t afterspace,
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
    count += setbitsavx512(offsets + count,
                           groupstarts(spacemask64avx512(_mm512_loadu_si512(at)), afterspace),
                           offset);
    at += groupbytes;
  }
  return {at, count, afterspace};
}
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
