#include "standard_streams.hpp"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t inputbuffer = std::size_t{1} << 20;
constexpr std::size_t outputbuffer = std::size_t{1} << 20;

FixedBuffer<inputbuffer> inputbytes;
FixedBuffer<outputbuffer> outputbytes;

} // namespace

StandardStreams &standardstreams() {
  static StandardStreams streams = [] {
    // A reader that goes away, or a file that reaches its size limit, is a
    // write error like any other: the rest of the output is dropped and the
    // program still ends normally.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // A pipe as large as the output buffer takes each flush in one write.
    // Where the system refuses (not a pipe, or over its limit) nothing
    // changes.
    ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, static_cast<int>(outputbuffer));
    return StandardStreams{Scanner(inputbytes.bytes(), STDIN_FILENO),
                           Writer(outputbytes.bytes(), STDOUT_FILENO)};
  }();
  return streams;
}
