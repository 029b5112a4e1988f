// Reads and lists arbitrary input, with small input buffers and failing
// allocations, and checks the result against the recursive model.
#include "new2.hpp"
#include "reference_models.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 2) {
    return 0;
  }
  // The first byte sets the input buffer, the second which allocation fails
  // and whether the ones after it fail too.
  const std::size_t inputbuffer = Scanner::padding + 2 + data[0] % 64;
  const std::size_t failat = data[1] % 64;
  const FailureWindow window{failat, (data[1] & 64) != 0 ? SIZE_MAX : failat + 1};
  const std::string_view input(reinterpret_cast<const char *>(data + 2), size - 2);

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

  if (out != modelcounttree(input, window)) {
    std::abort();
  }
  return 0;
}
