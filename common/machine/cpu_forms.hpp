#pragma once

// The forms of the machine-specific code. `baseline` is what the compiler's
// target has everywhere (SSE2 on amd64, eight bytes at a time as words
// elsewhere); the wider forms are compiled only for amd64, unless the build
// asks for the baseline alone (TREETOOLS_WIDE_FORMS off), and are used only
// where the CPU and the operating system support them. The widest such form
// is chosen once, at start-up, from the CPU alone.
enum class CpuForm : unsigned char {
  baseline,
  avx2,   // AVX2, BMI1, BMI2, POPCNT, with the system saving the 256-bit state
  avx512, // the above with AVX-512 F, BW, VL, VBMI and VBMI2, and the 512-bit state saved
};

inline constexpr CpuForm cpuforms[] = {CpuForm::baseline, CpuForm::avx2, CpuForm::avx512};

// The form's name, for tests and messages.
const char *cpuformname(CpuForm form);

// Whether this build has code in `form` and this machine can run it.
bool cpuhas(CpuForm form);

// The form the machine-specific code uses: the widest this machine has,
// unless a test chose another.
CpuForm cpuform();

// Makes `form`, which the machine must have (cpuhas), the one in use; for
// tests, which run each form the machine has in one process.
void usecpuform(CpuForm form);
