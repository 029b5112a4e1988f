// The floor the programs are measured against: takes BYTES of memory the way
// the programs' node arena does (the same blocks, alignment and huge-page
// advice) and touches all of it, and copies standard input to standard
// output with read(2) and write(2) through 1 MiB buffers, with an output pipe
// enlarged as the programs enlarge theirs.
//   floor BYTES < input > output
#include "block_chain.hpp"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char **argv) {
  std::size_t bytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 0;
  BlockChain blocks;
  while (bytes > 0) {
    const auto room = blocks.add(1);
    if (room.empty()) {
      return 1;
    }
    const std::size_t used = room.size() < bytes ? room.size() : bytes;
    std::memset(room.data(), 1, used);
    bytes -= used;
  }
  static char buffer[1 << 20];
  ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, static_cast<int>(sizeof buffer));
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(STDOUT_FILENO, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0) {
        return 1;
      }
      done += put;
    }
  }
  return 0;
}
