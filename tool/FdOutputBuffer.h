#pragma once

// A stream buffer that writes to a file descriptor in large blocks, so that a
// batch of answers on a pipe or in a file leaves in a few writes rather than
// one a line. Whoever waits for input flushes it first (FdInputBuffer).

#include <cstddef>
#include <streambuf>
#include <vector>

class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd, std::size_t size = 64 * 1024);
  // Writes what is left; flush the stream first to learn whether that worked.
  ~FdOutputBuffer() override;

  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  int fd_;
  std::vector<char> buffer_;
};
