/*
 * Turns the errno left by a failed call into retry, wait or stop.
 */
#include "ready_wait.hpp"

#include <cerrno>
#include <poll.h>

bool mayretry(int fd, short events) {
  if (errno == EINTR) {
    return true;
  }
  if (errno != EAGAIN && errno != EWOULDBLOCK) {
    return false;
  }
  pollfd watched{.fd = fd, .events = events, .revents = 0};
  for (;;) {
    if (::poll(&watched, 1, -1) >= 0) {
      return true;
    }
    // A signal here only restarts the wait.
    if (errno != EINTR) {
      return false;
    }
  }
}
