/*
 * Builds one scanner and writer pair on first use, each over its own static buffer of 1 MiB, and
 * returns that same pair on later calls.
 */
#include "standard_streams.hpp"

#include <unistd.h>

namespace {

constexpr std::size_t inputbuffer = std::size_t{1} << 20;
constexpr std::size_t outputbuffer = std::size_t{1} << 20;

char inputbytes[inputbuffer];
char outputbytes[outputbuffer];

} // namespace

StandardStreams &standardstreams() {
  static StandardStreams streams{Scanner(inputbytes, STDIN_FILENO),
                                 Writer(outputbytes, STDOUT_FILENO)};
  return streams;
}
