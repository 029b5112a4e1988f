#pragma once

#include "banner_text.hpp"
#include "output_writer.hpp"

// Writes the author banner both programs write before their listing.
void writebanner(Writer &out);
