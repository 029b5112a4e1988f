#pragma once

#include "cpu_forms.hpp"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

// Where the tokens of buffered input start, found a stretch at a time so
// that reading a token does not wait for the end of the one before it.
//
// A stretch is the groups of 64 bytes up to where its starts fill the index
// (`moststarts`), its offsets would pass 16 bits, or the input ends. For each
// group one mask marks where its tokens start: at a byte that is not white
// space after one that is. The starts are written out in order as offsets
// from the stretch's first byte, without a branch on how many there are. The
// index holds a stretch's offsets whatever the input.
//
// The index's cursor is the next start; the tokens before it have been read
// whole, and the one at it may have been read in part (resume).
class TokenIndex {
public:
  static constexpr std::size_t groupbytes = 64;
  // The most starts a stretch holds.
  static constexpr std::size_t moststarts = 512;
  // A group has at most one start every two bytes, so another group is
  // indexed while the starts are at most this many.
  static constexpr std::size_t groupstartsroom = moststarts - groupbytes / 2;
  // The most whole groups' bytes a stretch has: after them, a last group
  // shorter than 64 bytes still has offsets below 2^16.
  static constexpr std::size_t stretchbytes = (std::size_t{1} << 16) - groupbytes;
  // How many lanes after the last start a form may write: a group's worth
  // of the widest.
  static constexpr std::size_t spill = groupbytes / 2;

  // What indexing a stretch leaves: where it ended, how many starts were
  // written, and whether its last byte is white space.
  struct Indexed {
    const char *end;
    std::size_t count;
    std::uint64_t afterspace;
  };
  // Indexes the stretch from `from` up to `end`, whose byte before is white
  // space when `afterspace` is 1, writing the starts' offsets to `offsets`
  // (room for moststarts + spill).
  using Indexer = Indexed (*)(const char *from, const char *end, std::uint64_t afterspace,
                              std::uint16_t *offsets);
  // The indexer of `form`, which this build must have.
  static Indexer indexerfor(CpuForm form);

  // A value converted ahead for each start (batched()): a number of at
  // least one digit after an optional sign, at most fifteen bytes in all,
  // ending in white space, stored as its saturated value plus 2^31; any
  // other token as `unconverted`.
  static constexpr std::uint64_t unconverted = std::uint64_t{1} << 32;
  static constexpr std::uint64_t storedzero = std::uint64_t{1} << 31;
  // Converts the `count` starts from `offsets` (room for eight more, which
  // it may change) of the stretch at `stretch` into `values`, eight at a
  // time (room for `count` rounded up to eight, 64-byte aligned).
  using Converter = void (*)(const char *stretch, std::uint16_t *offsets, std::size_t count,
                             std::uint64_t *values);
  // The converter of `form`, or null where the form converts token by token.
  static Converter converterfor(CpuForm form);

  explicit TokenIndex(CpuForm form) : indexer_(indexerfor(form)), converter_(converterfor(form)) {}

  // Starts anew at `from`, taking the byte before it as white space: a byte
  // at `from` that is not white space starts a token.
  void restart(const char *from) {
    indexed_ = from;
    afterspace_ = 1;
    count_ = 0;
    next_ = 0;
    before_ = nullptr;
  }

  // How many starts are left in the stretch.
  std::size_t startsleft() const { return count_ - next_; }
  // The start `ahead` tokens after the cursor's, which is in the stretch.
  const char *peek(std::size_t ahead = 0) const {
    assert(next_ + ahead < count_);
    return stretch_ + offsets_[next_ + ahead];
  }
  // Whether the stretch's numbers were converted ahead (converterfor):
  // never where the baseline alone is built.
  bool batched() const { return TREETOOLS_WIDE_FORMS && converter_ != nullptr; }
  // The stored value of the start `ahead` tokens after the cursor's.
  std::uint64_t stored(std::size_t ahead = 0) const {
    assert(batched() && next_ + ahead < count_);
    return values_[next_ + ahead];
  }

  // The next `count` tokens have been read whole.
  void skip(std::size_t count) {
    assert(next_ + count <= count_);
    next_ += count;
  }
  // What is left of the cursor's token, read only in part, starts at `at`,
  // less than 2^16 bytes after the stretch's start; false, and nothing
  // changed, when it is farther.
  bool resume(const char *at) {
    assert(next_ < count_ && at > peek());
    const auto offset = static_cast<std::size_t>(at - stretch_);
    if (offset >= std::size_t{1} << 16) {
      return false;
    }
    offsets_[next_] = static_cast<std::uint16_t>(offset);
    values_[next_] = unconverted;
    return true;
  }
  // Where the last token read whole starts, or null when none has been since
  // the last restart.
  const char *lastread() const { return next_ != 0 ? stretch_ + offsets_[next_ - 1] : before_; }

  // Whether input is left after the stretch, up to `end`.
  bool unindexed(const char *end) const { return indexed_ != end; }

  // Indexes the next stretch, up to `end`, once the cursor has passed every
  // start of this one; it may hold no start, when it is all white space.
  void index(const char *end) {
    assert(startsleft() == 0);
    before_ = lastread();
    const Indexed indexed = indexer_(indexed_, end, afterspace_, offsets_.data());
    if (converter_ != nullptr) {
      converter_(indexed_, offsets_.data(), indexed.count, values_.data());
    }
    stretch_ = indexed_;
    indexed_ = indexed.end;
    afterspace_ = indexed.afterspace;
    count_ = indexed.count;
    next_ = 0;
  }

private:
  // Kept away from a page's end, which the widest form's 64-byte stores
  // would straddle at a cost.
  alignas(2048) std::array<std::uint16_t, moststarts + spill> offsets_{};
  // Stored a register of eight at a time, aligned so that no store straddles
  // a page.
  alignas(64) std::array<std::uint64_t, moststarts + 8> values_{};
  const char *stretch_ = nullptr;
  std::size_t count_ = 0;
  std::size_t next_ = 0;
  const char *indexed_ = nullptr;
  std::uint64_t afterspace_ = 1;
  const char *before_ = nullptr;
  Indexer indexer_;
  Converter converter_;
};
