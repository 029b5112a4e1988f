#pragma once

#include "input_scanner.hpp"
#include "output_writer.hpp"
#include "preorder_arena.hpp"

#include <cstdint>

// counttree's node record and its passes: the reader and the listing.

// A node of a counted tree.
struct treenode {
  std::int32_t val;
  std::int32_t nfigli; // number of children as read: 2 and 1 have children
  treenode *leftPtr;   // the child of a node with nfigli 1
  treenode *rightPtr;
};
using TREE = treenode;
using TREEPTR = TREE *;
// The benchmark's memory figures count 24-byte nodes with 64-bit pointers,
// 16-byte ones with 32-bit pointers.
static_assert(sizeof(TREE) == (sizeof(TREEPTR) == 8 ? 24 : 16), "a node is as large as counted");

// Reads a counted tree in pre-order from `in` into the empty slot `radice`.
// A node that cannot be allocated is given up, with its subtrees unread.
void creaalbero(TREEPTR *radice, Scanner &in, PreorderArena<TREE> &arena);

// Lists the tree in order, a node as its count and value; a node whose count
// is not 0, 1 or 2 is left out.
// `radice` is the root of the tree that `creaalbero` built from `arena`; the
// tree is as built again when the listing returns.
void printalbero(TREEPTR radice, PreorderArena<TREE> &arena, Writer &out);
