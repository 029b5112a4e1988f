#pragma once

#include <cstddef>
#include <cstdint>

// Arena block sizes, in nodes, that put block ends next to every node of a
// small tree, and the usual size: the sizes the tests and the fuzzers run
// the programs with.
inline constexpr std::size_t blocksizes[] = {1, 2, 3, SIZE_MAX};
