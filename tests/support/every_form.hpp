#pragma once

#include "cpu_forms.hpp"

#include <cstdio>

// Names the CPU forms this machine lacks, which the checks cannot run.
inline void sayskippedforms() {
  for (const CpuForm form : cpuforms) {
    if (!cpuhas(form)) {
      std::fprintf(stderr, "skipped: this machine has no %s form\n", cpuformname(form));
    }
  }
}

// Runs `check()` in every CPU form this machine has, the widest last, which
// is so in use again afterwards.
template <class Check> void ineveryform(Check check) {
  for (const CpuForm form : cpuforms) {
    if (cpuhas(form)) {
      usecpuform(form);
      check();
    }
  }
}
