#pragma once

// Whether a read(2) or write(2) on `fd` that has just failed may be tried
// again: after an interrupted call at once, and after one that found a
// non-blocking descriptor not ready (EAGAIN) once poll(2) says it is ready
// for the `events` (POLLIN, POLLOUT) or reports an error or a hang-up, which
// the next call then meets; it waits without a time limit. Any other error,
// or poll(2) failing itself, ends the retries.
bool mayretry(int fd, short events);
