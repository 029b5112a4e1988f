/*
 * Passes the fixed banner to the caller's writer, name before date.
 */
#include "banner.hpp"

void writebanner(Writer &out) {
  out.put("The labeltree and counttree\n"
          "development team\n");
  out.put("18\n"
          "12\n"
          "2026\n"
          "team@example.org\n");
}
