/*
 * Hands runinprocess() a callback that reads, reverses and lists a tree in one arena.
 */
#include "run_labeltree.hpp"

#include "feb3.hpp"
#include "in_process.hpp"

std::string runlabeltree(std::string_view input, std::size_t inputbuffer, FailureWindow window,
                         std::size_t blocknodes) {
  return runinprocess<TREE>(input, inputbuffer, window, blocknodes,
                            [](TREEPTR *Alb, Scanner &in, PreorderArena<TREE> &arena, Writer &out) {
                              // Takes the writer as well, so whatever it writes comes before the
                              // listing.
                              creaalbero(Alb, in, arena, out);
                              rivoltadim(Alb, arena);
                              printalbero(*Alb, arena, out);
                            });
}
