/*
 * Blocks in poll(2) on one descriptor; a signal that interrupts the call only restarts the wait.
 */
#include "ready_wait.hpp"

#include <cerrno>
#include <poll.h>

bool waituntilready(int fd, short events) {
  pollfd watched{.fd = fd, .events = events, .revents = 0};
  for (;;) {
    if (::poll(&watched, 1, -1) >= 0) {
      return true;
    }
    if (errno != EINTR) {
      return false;
    }
  }
}
