#pragma once

#include "block_sizes.hpp"
#include "every_form.hpp"
#include "reference_models.hpp"

#include <cstddef>
#include <cstdint>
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
