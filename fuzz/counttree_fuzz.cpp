// Reads and lists arbitrary input in every CPU form, with small input
// buffers and failing allocations, and checks the result against the
// recursive model.
#include "fuzz_input.hpp"
#include "run_counttree.hpp"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/) {
  sayskippedforms();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const auto fuzz = decodefuzzinput(data, size);
  if (!fuzz) {
    return 0;
  }
  const std::string expected = modelcounttree(fuzz->tree, fuzz->window);
  ineveryform([&] {
    if (runcounttree(fuzz->tree, fuzz->inputbuffer, fuzz->window, fuzz->blocknodes) != expected) {
      std::abort();
    }
  });
  return 0;
}
