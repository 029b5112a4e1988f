/*
 * Takes memory straight from mmap and links the blocks backwards: a header at the start of each
 * block holds the address and size of the one before. Adding a block and releasing them all both
 * work from the newest block, so the header must be written before that position moves on.
 */
#include "block_chain.hpp"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t largeblock = std::size_t{64} << 20;
constexpr std::size_t hugepage = std::size_t{2} << 20;
constexpr std::size_t headerroom = alignof(std::max_align_t) > 16 ? alignof(std::max_align_t) : 16;

std::byte *mapanonymous(std::size_t size) {
  void *start = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return start == MAP_FAILED ? nullptr : static_cast<std::byte *>(start);
}

// Maps `size` bytes; blocks of huge-page size and more are aligned to a huge
// page and advised to use huge pages, which halves the cost of faulting in a
// large tree.
std::byte *mapblock(std::size_t size) {
  if (size < hugepage) {
    return mapanonymous(size);
  }
  std::byte *raw = mapanonymous(size + hugepage);
  if (raw == nullptr) {
    return nullptr;
  }
  const auto address = reinterpret_cast<std::uintptr_t>(raw);
  // The extra huge page leaves room to align: raw at 5 MiB gives a lead of 1 MiB, so the block
  // starts at 6 MiB and the spare 1 MiB behind it is unmapped.
  const std::size_t lead = (hugepage - address % hugepage) % hugepage;
  if (lead > 0) {
    ::munmap(raw, lead);
  }
  ::munmap(raw + lead + size, hugepage - lead);
  ::madvise(raw + lead, size, MADV_HUGEPAGE);
  return raw + lead;
}

} // namespace

BlockChain::~BlockChain() {
  while (last_ != nullptr) {
    // Copied out first, because unmapping the block takes its header away.
    const Header header = *reinterpret_cast<Header *>(last_);
    ::munmap(last_, lastsize_);
    last_ = header.previous;
    lastsize_ = header.previoussize;
  }
}

std::span<std::byte> BlockChain::add(std::size_t least) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t smallest = (least + headerroom + page - 1) / page * page;
  for (std::size_t size = std::max(largeblock, smallest);; size /= 2) {
    // Halving may undershoot the request, so the last try is exactly the smallest size.
    size = std::max(size, smallest);
    if (std::byte *block = mapblock(size)) {
      new (block) Header{last_, lastsize_};
      last_ = block;
      lastsize_ = size;
      return {block + headerroom, size - headerroom};
    }
    if (size == smallest) {
      return {};
    }
  }
}
