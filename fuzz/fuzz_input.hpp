#pragma once

#include "block_sizes.hpp"
#include "cpu_forms.hpp"
#include "reference_models.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

// A fuzzer's input: the first byte sets the input buffer and the arena's
// block size, the second which allocation fails and whether the ones after
// it fail too; the rest is the tree.
struct FuzzInput {
  std::size_t inputbuffer;
  std::size_t blocknodes;
  FailureWindow window;
  std::string_view tree;
};

inline std::optional<FuzzInput> decodefuzzinput(const std::uint8_t *data, std::size_t size) {
  if (size < 2) {
    return std::nullopt;
  }
  const std::size_t failat = data[1] % 64;
  return FuzzInput{std::size_t{2} + data[0] % 64,
                   blocksizes[data[0] / 64],
                   {failat, (data[1] & 64) != 0 ? SIZE_MAX : failat + 1},
                   {reinterpret_cast<const char *>(data + 2), size - 2}};
}

// Names the CPU forms this machine lacks, which the fuzzers cannot check.
inline void sayskippedforms() {
  for (const CpuForm form : cpuforms) {
    if (!cpuhas(form)) {
      std::fprintf(stderr, "skipped: this machine has no %s form\n", cpuformname(form));
    }
  }
}

// Runs `check()` in every CPU form this machine has, the widest last.
template <class Check> void ineveryform(Check check) {
  for (const CpuForm form : cpuforms) {
    if (cpuhas(form)) {
      usecpuform(form);
      check();
    }
  }
}
