#pragma once

#include "output_writer.hpp"

#include <cstddef>

// A frame to write a listing in: nothing for an empty
// tree; otherwise lines of at most `most` bytes are opened, `list(lines, at,
// going)` writes them through the cursor `at`, asking `going()` whether
// output still goes out, and the lines end where the cursor does.
template <std::size_t most, class List> void writelisting(bool empty, Writer &out, List list) {
  if (empty) {
    return;
  }
  Writer::Lines lines = out.lines<most>();
  char *at = lines.start();
  list(lines, at, [&out] { return !out.failed(); });
  lines.finish(at);
}
