#pragma once

#include "padded_buffer.hpp"

#include <cstddef>
#include <memory>

// A buffer whose room is chosen at run time, on the heap, zeroed: the
// tests' and fuzzers' input and output buffers. The programs use
// FixedBuffer alone.
class SizedBuffer {
public:
  explicit SizedBuffer(std::size_t room)
      : room_(room), bytes_(std::make_unique<char[]>(room + BufferBytes::padding)) {}

  BufferBytes bytes() { return {bytes_.get(), room_}; }

private:
  std::size_t room_;
  std::unique_ptr<char[]> bytes_;
};
