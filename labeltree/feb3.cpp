#include "feb3.hpp"

#include "banner.hpp"
#include "inorder_listing.hpp"
#include "preorder_builder.hpp"
#include "standard_streams.hpp"

#include <cstring>
#include <string_view>

namespace {

std::int32_t wrappingsum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

bool iseven(std::int32_t value) { return (value & 1) == 0; }

void reverselabel(TREE &node) {
  char st1[sizeof node.stringa];
  const auto k = static_cast<std::int32_t>(strnlen(node.stringa, sizeof node.stringa));
  std::memcpy(st1, node.stringa, static_cast<std::size_t>(k));
  for (std::int32_t j = 0, i = k - 1; j < k && i >= 0; ++j, --i) {
    node.stringa[j] = st1[i];
  }
}

} // namespace

void creaalbero(TREEPTR *radice, Scanner &in, NodeArena<TREE> &arena, Writer &out) {
  buildpreorder(
      radice, arena,
      [&in](TREE &node) {
        std::int32_t s = 0;
        std::int32_t d = 0;
        if (in.readint(s)) {
          in.readint(d);
        }
        node.sinistro = s;
        node.destro = d;
        node.nfigli = wrappingsum(d, s);
        in.readword(node.stringa, sizeof node.stringa);
        if (s != 0) {
          return d != 0 ? Subtrees::both : Subtrees::left;
        }
        return d != 0 ? Subtrees::right : Subtrees::none;
      },
      [&out] { out.put("niente memoria\n"); });
}

void rivoltadim(TREEPTR *radice, const NodeArena<TREE> &arena) {
  if (*radice == nullptr) {
    return;
  }
  // In arena order, which is pre-order; the left child is the next node.
  arena.forruns([](TREE *begin, TREE *end) {
    for (TREE *node = begin; node != end; ++node) {
      if (node->leftPtr == nullptr || node->rightPtr == nullptr) {
        continue;
      }
      const std::int32_t ramosx = node->leftPtr->nfigli;
      const std::int32_t ramodx = node->rightPtr->nfigli;
      if (iseven(ramosx) || iseven(ramodx)) {
        reverselabel(*node);
      }
    }
  });
}

void printalbero(TREEPTR radice, const NodeArena<TREE> &arena, Writer &out) {
  if (radice == nullptr) {
    return;
  }
  listinorder(
      arena,
      [&out](const TREE &node) {
        Writer::Line line = out.line(2 * Writer::intwidth + 2);
        line.putint(node.sinistro);
        line.put(' ');
        line.putint(node.destro);
        line.put('\n');
      },
      [&out](const TREE &node) {
        Writer::Line line = out.line(sizeof node.stringa);
        line.put(std::string_view(node.stringa, strnlen(node.stringa, sizeof node.stringa)));
        line.put('\n');
      },
      [&out] { return !out.failed(); });
}

int main() {
  StandardStreams &io = standardstreams();
  NodeArena<TREE> arena;
  TREEPTR Alb = nullptr;
  creaalbero(&Alb, io.in, arena, io.out);
  rivoltadim(&Alb, arena);
  writebanner(io.out);
  printalbero(Alb, arena, io.out);
  io.out.flush();
  return 0;
}
