#pragma once

// A stream buffer that writes to a file descriptor in large blocks, so that a
// batch of answers on a pipe or in a file leaves in a few writes rather than
// one a line. Whoever waits for input flushes it first (FdInputBuffer).
//
// A write that fails throws std::system_error ("write error" and the cause),
// so that a stream with badbit among its exceptions ends the tool at the
// first failure: nobody gets the answers after it, so none is computed.

#include <cstddef>
#include <streambuf>
#include <vector>

class FdOutputBuffer : public std::streambuf {
 public:
  // What is still buffered when it is destroyed is lost: flush the stream
  // first, where a failure can still be reported.
  explicit FdOutputBuffer(int fd, std::size_t size = 64 * 1024);

  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  int fd;
  std::vector<char> buffer;
};
