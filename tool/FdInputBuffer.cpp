#include "FdInputBuffer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "WaitForFd.h"

FdInputBuffer::FdInputBuffer(int fd, std::ostream& flushBeforeReading, std::size_t size)
    : fd_(fd), flushBeforeReading_(flushBeforeReading), buffer_(size) {
  setg(buffer_.data(), buffer_.data(), buffer_.data());
}

FdInputBuffer::int_type FdInputBuffer::underflow() {
  if (gptr() < egptr()) {
    return traits_type::to_int_type(*gptr());
  }
  flushBeforeReading_.flush();
  ssize_t got = 0;
  while ((got = ::read(fd_, buffer_.data(), buffer_.size())) < 0) {
    if (errno == EINTR) {
      continue;
    }
    if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitForFd(fd_, POLLIN)) {
      continue;
    }
    throw std::system_error(errno, std::generic_category(), "read error");
  }
  if (got == 0) {
    return traits_type::eof();
  }
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}
