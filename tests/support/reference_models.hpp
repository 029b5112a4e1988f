#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Plain recursive models of both programs, written straight from their
// rules, used as oracles for the iterative code. They recurse once per tree
// level, so keep their inputs shallow. Node requests numbered from
// `failfrom` up to, not including, `failuntil` fail.
struct FailureWindow {
  std::size_t failfrom = SIZE_MAX;
  std::size_t failuntil = SIZE_MAX;
};

// Messages and listing of labeltree, without the banner.
std::string modellabeltree(std::string_view input, FailureWindow window = {});

// Listing of counttree, without the banner.
std::string modelcounttree(std::string_view input, FailureWindow window = {});
