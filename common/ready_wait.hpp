#pragma once

// Waits, without a time limit, until the descriptor `fd` is ready for the
// `events` of poll(2) (POLLIN, POLLOUT) or reports an error or a hang-up,
// which the next read or write then meets. Returns false only when poll(2)
// itself fails.
bool waituntilready(int fd, short events);
