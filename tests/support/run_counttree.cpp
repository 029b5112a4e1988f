#include "run_counttree.hpp"

#include "new2.hpp"

#include <vector>

std::string runcounttree(std::string_view input, std::size_t inputbuffer, FailureWindow window) {
  std::vector<char> inbytes(inputbuffer);
  Scanner in(inbytes, input);
  std::vector<char> outbytes(64);
  std::string out;
  Writer writer(outbytes, out);
  NodeArena<TREE> arena(window.failfrom, window.failuntil);
  TREEPTR Alb = nullptr;
  creaalbero(&Alb, in, arena);
  printalbero(Alb, writer);
  writer.flush();
  return out;
}
