#pragma once

#include <string_view>

// The author banner's two writes: the authors' name on two lines, then the
// date as day, month and year on three lines and the e-mail address.
inline constexpr std::string_view bannername = "The labeltree and counttree\n"
                                               "development team\n";
inline constexpr std::string_view bannerdate = "18\n"
                                               "12\n"
                                               "2026\n"
                                               "team@example.org\n";
