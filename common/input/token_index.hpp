#pragma once

#include "byte_lanes.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Where the tokens of buffered input start, found a stretch at a time so
// that reading a token does not wait for the end of the one before it.
//
// A stretch is up to `stretchblocks` blocks of 64 bytes. For each block one
// mask marks where its tokens start: at a byte that is not white space after
// one that is (the byte before the stretch counts as white space). The
// starts are written out in order as offsets from the stretch's first byte,
// without a branch on how many there are (setbits). The index holds a
// stretch's offsets whatever the input.
class TokenIndex {
public:
  static constexpr std::size_t blockbytes = 64;
  static constexpr std::size_t stretchblocks = 16;

  // Starts anew at `from`, before which the index knows nothing.
  void restart(const char *from) {
    indexed_ = from;
    afterspace_ = 1;
    count_ = 0;
    next_ = 0;
  }

  // How many starts are left in the stretch.
  std::size_t left() const { return count_ - next_; }
  // The start `ahead` tokens after the next one, which is in the stretch.
  const char *peek(std::size_t ahead = 0) const { return stretch_ + offsets_[next_ + ahead]; }
  // The next `count` tokens have been read whole.
  void skip(std::size_t count) { next_ += count; }
  // What is left of the next token, read only in part, starts at `at`,
  // which is within sixteen bytes of it.
  void resume(const char *at) { offsets_[next_] = static_cast<std::uint16_t>(at - stretch_); }

  // Whether input is left after the stretch, up to `end`.
  bool more(const char *end) const { return indexed_ != end; }

  // Indexes the next stretch, up to `end`; it may hold no start, when it is
  // all white space. Kept in locals, which the offsets' stores would
  // otherwise make the compiler reload.
  void index(const char *end) {
    const char *at = indexed_;
    std::uint64_t afterspace = afterspace_;
    std::size_t count = 0;
    for (std::size_t block = 0; block < stretchblocks && at != end; ++block) {
      const auto left = static_cast<std::size_t>(end - at);
      std::uint64_t spaces = 0;
      std::uint64_t within = ~std::uint64_t{0};
      if (left >= blockbytes) {
        spaces = spacemask64(at);
      } else {
        // The last block: its bytes past the input are not read.
        char tail[blockbytes] = {};
        std::memcpy(tail, at, left);
        spaces = spacemask64(tail);
        within = (std::uint64_t{1} << left) - 1;
      }
      const std::uint64_t starts = ~spaces & (spaces << 1 | afterspace) & within;
      afterspace = spaces >> 63;
      count += setbits(offsets_.data() + count, starts, static_cast<std::uint16_t>(at - indexed_));
      at += left >= blockbytes ? blockbytes : left;
    }
    stretch_ = indexed_;
    indexed_ = at;
    afterspace_ = afterspace;
    count_ = count;
    next_ = 0;
  }

private:
  // A block has at most one start every two bytes; three lanes are written
  // past the last.
  static constexpr std::size_t most = stretchblocks * blockbytes / 2;
  std::array<std::uint16_t, most + 8> offsets_{};
  const char *stretch_ = nullptr;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  const char *indexed_ = nullptr;
  std::uint64_t afterspace_ = 1;
};
