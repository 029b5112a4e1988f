#pragma once

#include "input_scanner.hpp"
#include "output_writer.hpp"

// The process's standard input and output, with buffers reserved at start-up.
// SIGPIPE and SIGXFSZ are ignored: a closed pipe or a file-size limit fails a
// write like a full disk does. Non-blocking descriptors are waited on.
struct StandardStreams {
  Scanner in;
  Writer out;

  // Writes what is buffered and hands back what was read but not used.
  void close() {
    out.flush();
    in.giveback();
  }
};

StandardStreams &standardstreams();
