#include "feb3.hpp"

#include "banner.hpp"
#include "byte_lanes.hpp"
#include "inorder_listing.hpp"
#include "listing_frame.hpp"
#include "preorder_builder.hpp"
#include "standard_streams.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

// Flags may be any 32-bit values, whose signed sum can overflow; the sum is
// taken as unsigned, so it wraps as two's complement arithmetic does and
// keeps the parity the reversal rule tests.
std::int32_t wrappingsum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Whether at least one of the two is even: not both lowest bits are set.
bool eitheriseven(std::int32_t a, std::int32_t b) { return (a & b & 1) == 0; }

// The length of a label of sixteen bytes or more, found eight bytes at a
// time; the terminator is at byte 49 at the latest. Out of line, so that the
// passes' loops keep no registers for its constants.
[[gnu::noinline]] std::size_t longlabellength(const TREE &node) {
  for (std::size_t at = 16; at + 8 <= sizeof node.stringa; at += 8) {
    if (const std::uint64_t zeros = bytesbelow<1>(load8(node.stringa + at)); zeros != 0) {
      return at + lowestbyte(zeros);
    }
  }
  return node.stringa[48] == '\0' ? 48 : 49;
}

// Calls `shortlabel(length)` for a label that ends within its first sixteen
// bytes, as most labels do, and `longlabel(length)` for a longer one, so
// that each knows which it has.
template <class Short, class Long>
auto bylabellength(const TREE &node, Short shortlabel, Long longlabel) {
  if (const unsigned zeros = bytesbelow16<1>(node.stringa); zeros != 0) [[likely]] {
    return shortlabel(static_cast<unsigned>(__builtin_ctz(zeros)));
  }
  return longlabel(longlabellength(node));
}

// Both flags of a node, read as one word in their native order.
std::uint64_t bothflags(const TREE &node) {
  static_assert(offsetof(TREE, destro) == offsetof(TREE, sinistro) + sizeof node.sinistro);
  std::uint64_t both;
  std::memcpy(&both, reinterpret_cast<const char *>(&node) + offsetof(TREE, sinistro), sizeof both);
  return both;
}

// From bothflags() of flags 0 or 1: the left flag plus the right one shifted
// to bit 16.
std::uint32_t leftandrightshifted(std::uint64_t both) {
  return static_cast<std::uint32_t>(bigendian ? (both >> 32) + (both << 16) : both + (both >> 16));
}

// Reverses the first `length` (below sixteen) of the sixteen bytes at
// `bytes` and puts zeros after them, with no branch on the length, which may
// be as random as the labels: the sixteen are laid out end to end, followed
// by zeros, and the reversed label is their last `length`.
void reversesixteen(char *bytes, std::size_t length) {
  char swapped[32] = {};
  store8(swapped, __builtin_bswap64(load8(bytes + 8)));
  store8(swapped + 8, __builtin_bswap64(load8(bytes)));
  std::memcpy(bytes, swapped + 16 - length, 16);
}

// Reverses a label of sixteen bytes or more eight at a time:
// byte-swapping the eight bytes that end at `k` - `i` gives the reversed
// label's bytes from `i` on.
void reverselong(TREE &node, std::size_t length) {
  const auto k = static_cast<std::int32_t>(length);
  char st1[sizeof node.stringa];
  std::memcpy(st1, node.stringa, sizeof st1);
  for (std::int32_t i = 0; i + 8 < k; i += 8) {
    const std::uint64_t reversed = __builtin_bswap64(load8(st1 + (k - 8 - i)));
    store8(node.stringa + i, reversed);
  }
  const std::uint64_t reversed = __builtin_bswap64(load8(st1));
  store8(node.stringa + (k - 8), reversed);
}

// Reverses the label by bytes: sixteen bytes at once where it ends within
// them, as most labels, else eight at a time. The zeros after the reversed
// bytes end the short one.
void reverselabel(TREE &node) {
  bylabellength(
      node, [&node](std::size_t length) { reversesixteen(node.stringa, length); },
      [&node](std::size_t length) { reverselong(node, length); });
}

// Reads one node's flags and label, in the scanner's read form `Ahead`. Its
// call is inlined where nodes are built, and so are the scanner's fast paths
// with it.
template <class Ahead> struct NodeReader {
  Scanner &in;

  [[gnu::always_inline]] Subtrees operator()(TREE &node) const {
    std::int32_t s = 0;
    std::int32_t d = 0;
    in.readpair<Scanner::PairShape::twodigits>(s, d, Ahead{});
    node.sinistro = s;
    node.destro = d;
    node.nfigli = wrappingsum(d, s);
    in.readword(node.stringa);
    return Subtrees::of(s != 0, d != 0);
  }
};

} // namespace

void creaalbero(TREEPTR *radice, Scanner &in, PreorderArena<TREE> &arena, Writer &out) {
  in.inreadform([&](auto ahead) {
    buildpreorder(radice, arena, NodeReader<decltype(ahead)>{in},
                  [&out] { out.put("niente memoria\n"); });
  });
}

void rivoltadim(TREEPTR *radice, PreorderArena<TREE> &arena) {
  if (*radice == nullptr) {
    return;
  }
  // In reverse pre-order, back through the arena: the left child is the
  // node visited just before, and the right child, which lies after the
  // whole left subtree, was visited lately and is most often still cached,
  // where ahead of a forward walk it would be fetched from memory. The walk
  // also starts where the building ended and ends where the listing starts,
  // on nodes still cached.
  arena.forrunsbackward([](TREE *begin, TREE *end) {
    for (TREE *node = end; node != begin;) {
      --node;
      // A link is empty when the lower of the two addresses is zero: one
      // test instead of two, each as unpredictable as the tree.
      if (std::min(reinterpret_cast<std::uintptr_t>(node->leftPtr),
                   reinterpret_cast<std::uintptr_t>(node->rightPtr)) == 0) {
        continue;
      }
      const std::int32_t ramosx = node->leftPtr->nfigli;
      const std::int32_t ramodx = node->rightPtr->nfigli;
      if (eitheriseven(ramosx, ramodx)) {
        reverselabel(*node);
      }
    }
  });
}

[[gnu::flatten]] void printalbero(TREEPTR radice, PreorderArena<TREE> &arena, Writer &out) {
  // The longest line: a label's, whose copy stores the whole field, which
  // holds the newline's place too; a flags line, two numbers, a blank and a
  // newline, is shorter.
  constexpr std::size_t longestline = sizeof(TREE::stringa);
  static_assert(2 * Writer::intwidth + 2 <= longestline);
  writelisting<longestline>(
      radice == nullptr, out, [&arena](Writer::Lines &lines, char *at, auto going) {
        listinorder(
            arena,
            [&lines, &at](const TREE &node) {
              at = lines.next(at);
              const std::uint64_t both = bothflags(node);
              if ((both & ~std::uint64_t{0x0000000100000001}) == 0) [[likely]] {
                // Both flags 0 or 1, as in any well-formed tree: the bytes '0',
                // ' ', '0', '\n' (lowest first) with the flags added, in one
                // store.
                char flags[4];
                store4(flags, 0x0A302030 + leftandrightshifted(both));
                at = lines.put(at, std::string_view(flags, sizeof flags));
                return;
              }
              at = lines.putint(at, node.sinistro);
              at = lines.put(at, ' ');
              at = lines.putint(at, node.destro);
              at = lines.put(at, '\n');
            },
            [&lines, &at](const TREE &node) {
              at = lines.next(at);
              at = bylabellength(
                  node,
                  [&lines, &at, &node](std::size_t length) {
                    return lines.putshortprefix(at, node.stringa, length);
                  },
                  [&lines, &at, &node](std::size_t length) {
                    return lines.putprefix(at, node.stringa, length);
                  });
              at = lines.put(at, '\n');
            },
            going);
        return at;
      });
}

int main() {
  StandardStreams &io = standardstreams();
  PreorderArena<TREE> arena;
  TREEPTR Alb = nullptr;
  creaalbero(&Alb, io.in, arena, io.out);
  rivoltadim(&Alb, arena);
  writebanner(io.out);
  printalbero(Alb, arena, io.out);
  io.close();
  return 0;
}
