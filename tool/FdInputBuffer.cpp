#include "FdInputBuffer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "WaitForFd.h"

FdInputBuffer::FdInputBuffer(int fd, std::ostream& flushBeforeReading, std::size_t size)
    : fd(fd), flushBeforeReading(flushBeforeReading), buffer(size) {
  setg(buffer.data(), buffer.data(), buffer.data());
}

// The stream calls this only once the buffer is used up.
FdInputBuffer::int_type FdInputBuffer::underflow() {
  flushBeforeReading.flush();
  ssize_t got = 0;
  while ((got = ::read(fd, buffer.data(), buffer.size())) < 0) {
    // Interrupted, or a non-blocking input that has nothing yet: read again.
    if (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitForFd(fd, POLLIN))) {
      continue;
    }
    throw std::system_error(errno, std::generic_category(), "read error");
  }
  if (got == 0) {
    return traits_type::eof();
  }
  setg(buffer.data(), buffer.data(), buffer.data() + got);
  return traits_type::to_int_type(*gptr());
}
