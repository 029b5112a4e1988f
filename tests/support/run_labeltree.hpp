#pragma once

#include "reference_models.hpp"

#include <cstddef>
#include <string>
#include <string_view>

// Reads, reverses and lists `input` as labeltree does, in process and without the banner,
// through an input buffer of `inputbuffer` bytes and with the allocations
// of `window` failing.
std::string runlabeltree(std::string_view input, std::size_t inputbuffer = 4096,
                         FailureWindow window = {});
