#include "new2.hpp"

#include "banner.hpp"
#include "inorder_listing.hpp"
#include "listing_frame.hpp"
#include "preorder_builder.hpp"
#include "standard_streams.hpp"

#include <cstddef>

namespace {

// Reads one node's count and value, in the scanner's read form `Ahead`. Its
// call is inlined where nodes are built, and so are the scanner's fast paths
// with it.
template <class Ahead> struct NodeReader {
  Scanner &in;

  [[gnu::always_inline]] Subtrees operator()(TREE &node) const {
    // The count and the value: as two requests "%d", since the value is never
    // converted when the count is not.
    std::int32_t figli = 0;
    std::int32_t val = 0;
    in.readpair<Scanner::PairShape::digitandnumber>(figli, val, Ahead{});
    node.nfigli = figli;
    node.val = val;
    // Counts 1 and 2 have a left subtree and count 2 a right one too: kinds
    // 1 and 3, that is 2 * count - 1, and 0 for every other count; with no
    // branch, since counts are as unpredictable as the tree.
    const auto count = static_cast<std::uint32_t>(figli);
    const std::uint32_t subtrees = 0U - static_cast<std::uint32_t>(count - 1 < 2);
    return Subtrees{.kind = (2 * count - 1) & subtrees};
  }
};

} // namespace

void creaalbero(TREEPTR *radice, Scanner &in, PreorderArena<TREE> &arena) {
  in.inreadform(
      [&](auto ahead) { buildpreorder(radice, arena, NodeReader<decltype(ahead)>{in}, [] {}); });
}

namespace {

// The longest line: the count's digit, a blank, the value and a newline.
constexpr std::size_t longestline = NumberLines::width;

// The prefix of a line whose count is 0; a count's is that plus the count.
constexpr std::uint32_t countzero = NumberLines::prefix('0', ' ');

// The listing's lines written one at a time as the nodes are met, from `at`
// on, and where they end: the baseline form. A node whose count is out of
// range takes no line.
template <class Going>
[[gnu::always_inline]] inline char *listbylines(PreorderArena<TREE> &arena, Writer::Lines &lines,
                                                char *at, Going going) {
  listinorder(
      arena, [](const TREE &) {},
      [&lines, &at](const TREE &node) {
        if (static_cast<std::uint32_t>(node.nfigli) <= 2) {
          at = lines.next(at);
          at = lines.putnumberline(at, countzero + static_cast<std::uint32_t>(node.nfigli),
                                   node.val);
        }
      },
      going);
  return at;
}

#if TREETOOLS_WIDE_FORMS
// The listing's lines gathered and written a batch at a time, made eight at
// once in the wide form (writenumberlines). Out of line, so that the baseline
// form's loop, inlined where the form is chosen, keeps its registers.
[[gnu::flatten, gnu::noinline]] void listbybatches(PreorderArena<TREE> &arena, Writer &out) {
  writelisting<longestline>(false, out, [&arena](Writer::Lines &lines, char *at, auto going) {
    NumberLines batch;
    std::size_t gathered = 0;
    listinorder(
        arena, [](const TREE &) {},
        [&lines, &at, &batch, &gathered](const TREE &node) {
          gathered = batch.addif(gathered, static_cast<std::uint32_t>(node.nfigli) <= 2,
                                 countzero + static_cast<std::uint32_t>(node.nfigli), node.val);
          if (gathered == NumberLines::most) {
            at = lines.put(at, batch, gathered);
            gathered = 0;
          }
        },
        [&lines, &at, &batch, &gathered, going] {
          at = lines.put(at, batch, gathered);
          gathered = 0;
          return going();
        });
    return lines.put(at, batch, gathered);
  });
}
#endif

} // namespace

// The form of the listing is chosen once, here: batches where the CPU makes
// eight lines at once in AVX-512 registers, a line at a time elsewhere,
// where gathering costs more than it saves.
[[gnu::flatten]] void printalbero(TREEPTR radice, PreorderArena<TREE> &arena, Writer &out) {
#if TREETOOLS_WIDE_FORMS
  if (radice != nullptr && cpuform() == CpuForm::avx512) {
    listbybatches(arena, out);
    return;
  }
#endif
  writelisting<longestline>(radice == nullptr, out,
                            [&arena](Writer::Lines &lines, char *at, auto going) {
                              return listbylines(arena, lines, at, going);
                            });
}

int main() {
  StandardStreams &io = standardstreams();
  PreorderArena<TREE> arena;
  TREEPTR Alb = nullptr;
  creaalbero(&Alb, io.in, arena);
  writebanner(io.out);
  printalbero(Alb, arena, io.out);
  io.close();
  return 0;
}
