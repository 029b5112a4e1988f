#pragma once

#include "reference_models.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads and lists `input` as counttree does, in process and without the
// banner, through an input buffer with room for `inputbuffer` bytes, with the
// allocations of `window` failing and at most `blocknodes` nodes to an arena
// block.
std::string runcounttree(std::string_view input, std::size_t inputbuffer = 4096,
                         FailureWindow window = {}, std::size_t blocknodes = SIZE_MAX);
