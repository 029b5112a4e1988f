#pragma once

#include <cstddef>

// The bytes a scanner or a writer works in: `room` bytes of text followed
// by `padding` bytes that start zeroed, which eight- and sixteen-byte loads
// may read past the text (the first of them holds the scanner's sentinel).
// Only two owners make one, so a buffer without its padding cannot be
// passed: FixedBuffer below, for the programs' static buffers, and the
// tests' and fuzzers' SizedBuffer (tests/support/sized_buffer.hpp), whose
// room is chosen at run time.
class BufferBytes {
public:
  static constexpr std::size_t padding = 16;

  char *data() const { return data_; }
  std::size_t room() const { return room_; }

private:
  template <std::size_t> friend class FixedBuffer;
  friend class SizedBuffer;
  BufferBytes(char *data, std::size_t room) : data_(data), room_(room) {}

  char *data_;
  std::size_t room_;
};

// A buffer whose room is fixed at compile time, for static storage.
template <std::size_t room> class FixedBuffer {
public:
  static_assert(room >= 2);

  BufferBytes bytes() { return {bytes_, room}; }

private:
  alignas(16) char bytes_[room + BufferBytes::padding] = {};
};
