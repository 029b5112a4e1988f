// The writer's contract, which builds without NDEBUG check: while lines are
// open, nothing else may be written and no other lines opened.
#include "output_writer.hpp"
#include "sized_buffer.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#ifdef NDEBUG
#error "the writer checks its contract only without NDEBUG"
#endif

namespace {

class WriterContract : public testing::Test {
protected:
  SizedBuffer bytes{Writer::linesroom};
  const int sink = ::open("/dev/null", O_WRONLY);
  Writer out{bytes.bytes(), sink};
};

TEST_F(WriterContract, OtherOutputWhileLinesAreOpenIsRefused) {
  Writer::Lines lines = out.lines<8>();
  EXPECT_DEATH(out.put("x"), "linesopen");
  EXPECT_DEATH(out.flush(), "linesopen");
  EXPECT_DEATH(out.lines<8>(), "linesopen");
  lines.finish(lines.start());
  out.put("x");
  out.flush();
}

} // namespace
