#pragma once

#include "input_scanner.hpp"
#include "output_writer.hpp"

// The process's standard input and output, with buffers reserved at start-up.
struct StandardStreams {
  Scanner in;
  Writer out;
};

StandardStreams &standardstreams();
