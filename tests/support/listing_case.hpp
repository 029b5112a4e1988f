#pragma once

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
// kind, and the usual size.
inline constexpr std::size_t inputbuffers[] = {10, 11, 13, 4096};
