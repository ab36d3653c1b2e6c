/*
 * Polls with no time limit; an error or hang-up also counts as ready.
 */
#include "WaitForFd.h"

#include <poll.h>

#include <cerrno>

bool WaitForFd(int fd, short events) {
  pollfd ready{fd, events, 0};
  int result = 0;
  do {
    result = ::poll(&ready, 1, -1);
  } while (result < 0 && errno == EINTR);
  return result > 0;
}
