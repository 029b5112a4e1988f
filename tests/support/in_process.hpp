#pragma once

#include "input_scanner.hpp"
#include "output_writer.hpp"
#include "preorder_arena.hpp"
#include "reference_models.hpp"
#include "saved_inputs.hpp"
#include "sized_buffer.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

// A file in memory, read and written through its descriptor with read(2)
// and write(2) as standard input and output are.
class MemoryFile {
public:
  MemoryFile() : fd_(::memfd_create("treetools", 0)) {
    if (fd_ < 0) {
      throw std::runtime_error("memfd_create failed");
    }
  }
  explicit MemoryFile(std::string_view text) : MemoryFile() {
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t put = ::write(fd_, text.data() + done, text.size() - done);
      if (put <= 0) {
        throw std::runtime_error("write to a memory file failed");
      }
      done += static_cast<std::size_t>(put);
    }
    ::lseek(fd_, 0, SEEK_SET);
  }
  MemoryFile(const MemoryFile &) = delete;
  MemoryFile &operator=(const MemoryFile &) = delete;
  ~MemoryFile() { ::close(fd_); }

  int fd() const { return fd_; }

  // Everything written to the file.
  std::string contents() const {
    std::string text(static_cast<std::size_t>(::lseek(fd_, 0, SEEK_END)), '\0');
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t got =
          ::pread(fd_, text.data() + done, text.size() - done, static_cast<off_t>(done));
      if (got <= 0) {
        throw std::runtime_error("read from a memory file failed");
      }
      done += static_cast<std::size_t>(got);
    }
    return text;
  }

private:
  int fd_;
};

// Runs `steps(root slot, scanner, arena, writer)` on `input` read from a
// descriptor through a buffer with room for `inputbuffer` bytes, with the
// allocations of `window` failing and at most `blocknodes` nodes to an arena
// block, and returns what was written to the output descriptor.
template <class Node, class Steps>
std::string runinprocess(std::string_view input, std::size_t inputbuffer, FailureWindow window,
                         std::size_t blocknodes, Steps steps) {
  saveinput(input);
  const MemoryFile infile(input);
  const MemoryFile outfile;
  SizedBuffer inbytes(inputbuffer);
  Scanner in(inbytes.bytes(), infile.fd());
  SizedBuffer outbytes(64);
  Writer writer(outbytes.bytes(), outfile.fd());
  // Ordinary pages: a small tree touches only a few nodes of each block, and
  // a huge page would cost it 2 MiB of zeroing.
  PreorderArena<Node> arena(window.failfrom, window.failuntil, blocknodes, BlockChain::mapordinary);
  Node *root = nullptr;
  steps(&root, in, arena, writer);
  writer.flush();
  return outfile.contents();
}
