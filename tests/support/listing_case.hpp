#pragma once

#include "input_scanner.hpp"

#include <cstddef>
#include <ostream>
#include <string>

// An input and the listing it must give.
struct ListingCase {
  const char *name;
  std::string input;
  std::string listing;
};

inline void PrintTo(const ListingCase &c, std::ostream *os) { *os << c.name; }

// Input buffer sizes that put the refill boundary inside tokens of every
// kind (2, 3 and 5 bytes of input at a time), and the usual size.
inline constexpr std::size_t inputbuffers[] = {Scanner::padding + 2, Scanner::padding + 3,
                                               Scanner::padding + 5, 4096};
