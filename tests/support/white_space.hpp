#pragma once

#include <string_view>

// The six bytes of white space, as the conversions of the C locale skip them.
inline constexpr std::string_view whitespace = " \t\n\v\f\r";

inline bool isspacebyte(char c) { return whitespace.find(c) != std::string_view::npos; }
