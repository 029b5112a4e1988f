/*
 * Hands runinprocess() a callback that reads a tree and then lists it, both steps sharing one
 * arena; the root is read from *Alb only after creaalbero() returns.
 */
#include "run_counttree.hpp"

#include "in_process.hpp"
#include "new2.hpp"

std::string runcounttree(std::string_view input, std::size_t inputbuffer, FailureWindow window,
                         std::size_t blocknodes) {
  return runinprocess<TREE>(input, inputbuffer, window, blocknodes,
                            [](TREEPTR *Alb, Scanner &in, PreorderArena<TREE> &arena, Writer &out) {
                              creaalbero(Alb, in, arena);
                              printalbero(*Alb, arena, out);
                            });
}
