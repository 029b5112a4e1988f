// Reads, reverses and lists arbitrary input in every CPU form, with small
// input buffers and failing allocations, and checks the result against the
// recursive model.
#include "fuzz_input.hpp"
#include "run_labeltree.hpp"

#include <algorithm>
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
  const std::string expected = modellabeltree(fuzz->tree, fuzz->window);
  ineveryform([&] {
    const std::string out =
        runlabeltree(fuzz->tree, fuzz->inputbuffer, fuzz->window, fuzz->blocknodes);
    const auto lines = static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n'));
    std::size_t messages = 0;
    for (std::size_t at = out.find("niente memoria\n"); at != std::string::npos;
         at = out.find("niente memoria\n", at + 1)) {
      ++messages;
    }
    // Two lines per node, and exactly what the model gives.
    if ((lines - messages) % 2 != 0 || out != expected) {
      std::abort();
    }
  });
  return 0;
}
