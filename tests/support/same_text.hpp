#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// For EXPECT_PRED_FORMAT2: whether two long texts are equal, and if not, the
// first line where they differ, its number and both versions of it, instead
// of both texts whole.
inline testing::AssertionResult sametext(const char *actualname, const char *expectedname,
                                         const std::string &actual, const std::string &expected) {
  if (actual == expected) {
    return testing::AssertionSuccess();
  }
  std::size_t start = 0;
  std::size_t line = 1;
  for (;;) {
    const std::size_t actualend = actual.find('\n', start);
    const std::size_t expectedend = expected.find('\n', start);
    const std::string actualline = actual.substr(start, actualend - start);
    const std::string expectedline = expected.substr(start, expectedend - start);
    if (actualline != expectedline || actualend != expectedend) {
      return testing::AssertionFailure()
             << actualname << " and " << expectedname << " differ first at line " << line << ":\n  "
             << actualname << ": "
             << (start >= actual.size() ? "(end of text)" : "\"" + actualline + "\"") << "\n  "
             << expectedname << ": "
             << (start >= expected.size() ? "(end of text)" : "\"" + expectedline + "\"");
    }
    start = actualend + 1;
    ++line;
  }
}
