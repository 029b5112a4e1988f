#pragma once

#include "input_scanner.hpp"
#include "output_writer.hpp"
#include "preorder_arena.hpp"

#include <cstdint>

// labeltree's node record and its passes: the reader, the reversal and the
// listing.

// A node of a labelled tree.
struct treenode {
  char stringa[50];      // label, zero-terminated
  std::int32_t sinistro; // left flag as read: non-zero means a left child
  std::int32_t destro;   // right flag as read: non-zero means a right child
  std::int32_t nfigli;   // sinistro + destro
  treenode *leftPtr;
  treenode *rightPtr;
};
using TREE = treenode;
using TREEPTR = TREE *;
// The benchmark's memory figures count 80-byte nodes with 64-bit pointers,
// 72-byte ones with 32-bit pointers.
static_assert(sizeof(TREE) == (sizeof(TREEPTR) == 8 ? 80 : 72), "a node is as large as counted");

// Reads a labelled tree in pre-order from `in` into the empty slot
// `radice`. A node that cannot be allocated is reported on `out` and given
// up, with its subtrees unread.
void creaalbero(TREEPTR *radice, Scanner &in, PreorderArena<TREE> &arena, Writer &out);

// Reverses the label of every node with two children of which at least one
// has an even nfigli. `radice` holds the root of the tree that `creaalbero`
// built from `arena`.
void rivoltadim(TREEPTR *radice, PreorderArena<TREE> &arena);

// Lists the tree: each node's flags in pre-order position, its label in
// in-order position. `radice` is the root of the tree that `creaalbero`
// built from `arena`; the tree is as built again when the listing returns.
void printalbero(TREEPTR radice, PreorderArena<TREE> &arena, Writer &out);
