#include "FdInputBuffer.h"

#include <unistd.h>

#include <cerrno>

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
  do {
    got = ::read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    return traits_type::eof();  // the end of the input, or a read error that ends it
  }
  setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
  return traits_type::to_int_type(*gptr());
}
