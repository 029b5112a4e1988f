/*
 * Text collects in one buffer up to `pos_`, and drain() empties it through write(2), looping over
 * partial writes. While lines are open the caller's cursor replaces `pos_`, so their path goes
 * through drainat(), which first stores the cursor back.
 */
#include "output_writer.hpp"

#include "ready_wait.hpp"

#include <algorithm>
#include <cassert>
#include <poll.h>
#include <unistd.h>

Writer::Writer(BufferBytes buffer, int fd) : buffer_(buffer.data(), buffer.room()), fd_(fd) {
  assert(buffer.room() >= linesroom);
}

void Writer::flush() {
  nolinesopen();
  drain();
}

void Writer::drain() {
  const char *next = buffer_.data();
  std::size_t left = pos_;
  // Reset before writing, so that even after a failure the buffer counts as empty and put() and
  // spill() cannot loop forever on a full one.
  pos_ = 0;
  while (left > 0 && !failed_) {
    const ssize_t done = ::write(fd_, next, left);
    if (done > 0) {
      next += done;
      left -= static_cast<std::size_t>(done);
    } else {
      // A descriptor that takes nothing would never drain.
      failed_ = done == 0 || !mayretry(fd_, POLLOUT);
    }
  }
}

void Writer::put(std::string_view text) {
  nolinesopen();
  while (!text.empty()) {
    if (pos_ == buffer_.size()) {
      drain();
    }
    const std::size_t run = std::min(text.size(), buffer_.size() - pos_);
    std::memcpy(buffer_.data() + pos_, text.data(), run);
    pos_ += run;
    text.remove_prefix(run);
  }
}

char *Writer::Lines::drainat(char *at) {
  writer_.pos_ = writer_.offset(at);
  writer_.drain();
  return writer_.buffer_.data();
}

char *Writer::Lines::spill(char *at, const char *text, std::size_t length) {
  char *end = writer_.buffer_.data() + writer_.buffer_.size();
  while (length > 0) {
    // Tested before copying, so the returned cursor may equal `end`; the following next() or batch
    // put() then drains.
    if (at == end) {
      at = drainat(at);
    }
    const std::size_t run = std::min(length, static_cast<std::size_t>(end - at));
    std::memcpy(at, text, run);
    at += run;
    text += run;
    length -= run;
  }
  return at;
}

char *Writer::Lines::putafterdrain(char *at, const NumberLines &batch, std::size_t count) {
  at = drainat(at);
  // With the buffer empty, put() passes its own room check and cannot return here. A 64-byte
  // buffer fails even for one line, which needs 14 + 128 = 142 bytes.
  if (numberlinesroom(count) <= writer_.buffer_.size()) {
    return put(at, batch, count);
  }
  char staging[numberlinesroom(NumberLines::most)];
  const char *made = writenumberlines(staging, batch.prefixes_, batch.values_, count);
  return spill(at, staging, static_cast<std::size_t>(made - staging));
}
