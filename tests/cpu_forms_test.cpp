/*
 * Checks that the forms cpuhas reports nest, that cpuform starts at the widest and follows
 * usecpuform, and, where wide forms are built, that cpuhas agrees with the compiler's own CPU
 * test.
 */
#include "cpu_forms.hpp"

#include <gtest/gtest.h>

namespace {

TEST(CpuForms, TheBaselineIsAlwaysThereAndEachFormImpliesTheNarrowerOnes) {
  EXPECT_TRUE(cpuhas(CpuForm::baseline));
  if (cpuhas(CpuForm::avx512)) {
    EXPECT_TRUE(cpuhas(CpuForm::avx2));
  }
}

TEST(CpuForms, TheFormInUseIsTheWidestUntilATestChoosesAnother) {
  CpuForm widest = CpuForm::baseline;
  // Relies on cpuforms running from narrow to wide: the last form present wins.
  for (const CpuForm form : cpuforms) {
    if (cpuhas(form)) {
      widest = form;
    }
  }
  EXPECT_EQ(cpuform(), widest);
  for (const CpuForm form : cpuforms) {
    if (cpuhas(form)) {
      usecpuform(form);
      EXPECT_EQ(cpuform(), form) << cpuformname(form);
    }
  }
  // The choice outlives this test, so it is put back for whatever runs next in the process.
  usecpuform(widest);
}

#if TREETOOLS_WIDE_FORMS
// The compiler's own reading of the CPU, which also asks the system which
// registers it saves, agrees with ours.
TEST(CpuForms, TheWideFormsAreThereJustWhereTheCpuAndTheSystemSupportThem) {
  __builtin_cpu_init();
  const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                    __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  // A CPU with avx512f but without avx512vbmi2 counts as avx2 at best.
  const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") &&
                      __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
                      __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2");
  EXPECT_EQ(cpuhas(CpuForm::avx2), avx2);
  EXPECT_EQ(cpuhas(CpuForm::avx512), avx512);
}
#endif

} // namespace
