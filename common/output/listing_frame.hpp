#pragma once

#include "output_writer.hpp"

#include <cstddef>

// A frame to write a listing in: nothing for an empty tree; otherwise lines
// of at most `most` bytes are opened, `list(lines, at, going)` writes them
// from the cursor `at` on, asking `going()` whether output still goes out,
// and returns where they end, where the lines are finished.
template <std::size_t most, class List> void writelisting(bool empty, Writer &out, List list) {
  if (empty) {
    return;
  }
  Writer::Lines lines = out.lines<most>();
  lines.finish(list(lines, lines.start(), [&out] { return !out.failed(); }));
}
