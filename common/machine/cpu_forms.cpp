#include "cpu_forms.hpp"

#include <cassert>

#if TREETOOLS_WIDE_FORMS
#include <cpuid.h>
#endif

namespace {

#if TREETOOLS_WIDE_FORMS
// Which state the operating system saves on a switch (XCR0): the form can
// be used only when its registers survive one.
unsigned long long savedstate() {
  unsigned low = 0;
  unsigned high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return static_cast<unsigned long long>(high) << 32 | low;
}

// Each cpuid is asked once: under a hypervisor every one traps, at a cost
// of microseconds, which small inputs would feel.
CpuForm widest() {
  if (__get_cpuid_max(0, nullptr) < 7) {
    return CpuForm::baseline;
  }
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  __cpuid(1, eax, ebx, ecx, edx);
  if ((ecx & bit_POPCNT) == 0 || (ecx & bit_AVX) == 0 || (ecx & bit_OSXSAVE) == 0) {
    return CpuForm::baseline;
  }
  const unsigned long long state = savedstate();
  __cpuid_count(7, 0, eax, ebx, ecx, edx);
  constexpr unsigned long long vectorstate = 0x6; // SSE and AVX registers
  constexpr unsigned long long widestate = 0xE6;  // and AVX-512's mask and upper registers
  const bool avx2 = (ebx & bit_AVX2) != 0 && (ebx & bit_BMI) != 0 && (ebx & bit_BMI2) != 0 &&
                    (state & vectorstate) == vectorstate;
  if (!avx2) {
    return CpuForm::baseline;
  }
  const unsigned avx512ebx = bit_AVX512F | bit_AVX512BW | bit_AVX512VL;
  const unsigned avx512ecx = bit_AVX512VBMI | bit_AVX512VBMI2;
  if ((ebx & avx512ebx) == avx512ebx && (ecx & avx512ecx) == avx512ecx &&
      (state & widestate) == widestate) {
    return CpuForm::avx512;
  }
  return CpuForm::avx2;
}
#else
CpuForm widest() { return CpuForm::baseline; }
#endif

// Chosen during start-up, before main.
const CpuForm machineform = widest();
CpuForm inuse = machineform;

} // namespace

const char *cpuformname(CpuForm form) {
  switch (form) {
  case CpuForm::avx2:
    return "avx2";
  case CpuForm::avx512:
    return "avx512";
  case CpuForm::baseline:
    break;
  }
  return "baseline";
}

bool cpuhas(CpuForm form) { return form <= machineform; }

CpuForm cpuform() { return inuse; }

void usecpuform(CpuForm form) {
  assert(cpuhas(form));
  inuse = form;
}
