#include "run_labeltree.hpp"

#include "feb3.hpp"
#include "in_process.hpp"

std::string runlabeltree(std::string_view input, std::size_t inputbuffer, FailureWindow window) {
  return runinprocess<TREE>(input, inputbuffer, window,
                            [](TREEPTR *Alb, Scanner &in, NodeArena<TREE> &arena, Writer &out) {
                              creaalbero(Alb, in, arena, out);
                              rivoltadim(Alb);
                              printalbero(*Alb, out);
                            });
}
