#include "FdOutputBuffer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "WaitForFd.h"

FdOutputBuffer::FdOutputBuffer(int fd, std::size_t size) : fd(fd), buffer(size) {
  setp(buffer.data(), buffer.data() + buffer.size());
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  sync();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FdOutputBuffer::sync() {
  const char* next = pbase();
  const char* const end = pptr();
  // The block is done with either way: written, or lost with the error.
  setp(buffer.data(), buffer.data() + buffer.size());
  while (next < end) {
    const ssize_t written = ::write(fd, next, static_cast<std::size_t>(end - next));
    if (written > 0) {
      next += written;  // a pipe or a terminal may take only part of it
      continue;
    }
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitForFd(fd, POLLOUT)) {
      continue;
    }
    // write() takes nothing without an error only where it cannot go on.
    throw std::system_error(written < 0 ? errno : EIO, std::generic_category(), "write error");
  }
  return 0;
}
