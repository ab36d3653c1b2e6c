#include "FdOutputBuffer.h"

#include <unistd.h>

#include <cerrno>

FdOutputBuffer::FdOutputBuffer(int fd, std::size_t size) : fd_(fd), buffer_(size) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() {
  sync();
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  if (sync() != 0) {
    return traits_type::eof();
  }
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int FdOutputBuffer::sync() {
  const char* next = pbase();
  const char* const end = pptr();
  while (next < end) {
    const ssize_t written = ::write(fd_, next, static_cast<std::size_t>(end - next));
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      // What could not be written is dropped; the stream reports the failure.
      setp(buffer_.data(), buffer_.data() + buffer_.size());
      return -1;
    }
    next += written;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return 0;
}
