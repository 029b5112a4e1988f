#pragma once

#include "output_writer.hpp"

// The author banner both programs write before their listing: the authors'
// name on two lines, then the date as day, month and year on three lines and
// the e-mail address.
void writebanner(Writer &out);
