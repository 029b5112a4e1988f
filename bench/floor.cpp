// The floor the programs are measured against: copies standard input to
// standard output with read(2) and write(2), and touches BYTES of fresh
// memory, the room a tree of that input needs.
//   floor BYTES < input > output
#include <cstdlib>
#include <cstring>
#include <unistd.h>

int main(int argc, char **argv) {
  const std::size_t bytes = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 0;
  auto *memory = static_cast<char *>(std::malloc(bytes + 1));
  if (memory == nullptr) {
    return 1;
  }
  std::memset(memory, 1, bytes + 1);
  static char buffer[1 << 20];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(STDOUT_FILENO, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0) {
        std::free(memory);
        return 1;
      }
      done += put;
    }
  }
  const int status = memory[bytes / 2] == 1 ? 0 : 1;
  std::free(memory);
  return status;
}
