/*
 * Puts the two banner texts to the caller's writer, name first.
 */
#include "banner.hpp"

void writebanner(Writer &out) {
  out.put(bannername);
  out.put(bannerdate);
}
