/*
 * Maps blocks and links them both ways through a header at the start of each. Callers see only the
 * room behind the header, so stepping to a neighbour subtracts headerroom from the room's start
 * and needs the span's start unchanged. Adding a block also settles which size is tried next.
 */
#include "block_chain.hpp"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t hugepage = std::size_t{2} << 20;

} // namespace

std::byte *BlockChain::mapordinary(std::size_t size) {
  void *start = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return start == MAP_FAILED ? nullptr : static_cast<std::byte *>(start);
}

// Huge pages halve the cost of faulting in a large tree. The mapping is made
// one huge page larger and trimmed to an aligned start.
std::byte *BlockChain::mapblock(std::size_t size) {
  if (size < hugepage) {
    return mapordinary(size);
  }
  std::byte *raw = mapordinary(size + hugepage);
  if (raw == nullptr) {
    return nullptr;
  }
  const auto address = reinterpret_cast<std::uintptr_t>(raw);
  // The outer remainder turns a full huge page into 0 when the address is already aligned; an
  // address 4 KiB past a boundary gives 2 MiB - 4 KiB.
  const std::size_t lead = (hugepage - address % hugepage) % hugepage;
  if (lead > 0) {
    ::munmap(raw, lead);
  }
  ::munmap(raw + lead + size, hugepage - lead);
  ::madvise(raw + lead, size, MADV_HUGEPAGE);
  return raw + lead;
}

BlockChain::~BlockChain() {
  while (last_ != nullptr) {
    // Copied, because the header goes away with the block it lies in.
    const Header header = headerof(last_);
    ::munmap(last_, header.size);
    last_ = header.previous;
  }
}

std::span<std::byte> BlockChain::roomof(std::byte *block) {
  if (block == nullptr) {
    return {};
  }
  return {block + headerroom, headerof(block).size - headerroom};
}

std::span<std::byte> BlockChain::first() const { return roomof(first_); }

std::span<std::byte> BlockChain::after(std::span<std::byte> room) {
  return roomof(headerof(room.data() - headerroom).next);
}

std::span<std::byte> BlockChain::last() const { return roomof(last_); }

std::span<std::byte> BlockChain::before(std::span<std::byte> room) {
  return roomof(headerof(room.data() - headerroom).previous);
}

std::span<std::byte> BlockChain::add(std::size_t least) {
  if (exhausted_) {
    // With patience_ at 4, three calls fail at once and the fourth asks again; a later success
    // does not lower patience_.
    if (++failedsince_ < patience_) {
      return {};
    }
    failedsince_ = 0;
    patience_ *= 2;
  }
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // Header included and rounded up to whole pages: with 4096-byte pages and a 32-byte headerroom,
  // 4065 bytes need 8192.
  const std::size_t smallest = (least + headerroom + page - 1) / page * page;
  for (std::size_t size = std::max(trysize_, smallest);; size = std::max(size / 2, smallest)) {
    if (std::byte *block = map_(size)) {
      new (block) Header{last_, nullptr, size};
      if (last_ != nullptr) {
        headerof(last_).next = block;
      } else {
        first_ = block;
      }
      last_ = block;
      // A block larger than mostsize_ keeps its size for the next try instead of doubling.
      trysize_ = growing_ ? std::min(size * 2, std::max(mostsize_, size)) : size;
      exhausted_ = false;
      return roomof(block);
    }
    growing_ = false;
    if (size == smallest) {
      trysize_ = smallest;
      exhausted_ = true;
      return {};
    }
  }
}
