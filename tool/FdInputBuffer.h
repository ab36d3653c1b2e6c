#pragma once

// A stream buffer that reads a file descriptor in large blocks. A read may
// wait for the other end, so each read first flushes the output given: no
// answer is held back while the tool waits, and a program that writes one
// position and then waits for its answer gets it at once.

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <vector>

class FdInputBuffer : public std::streambuf {
 public:
  // `flushBeforeReading` must outlive this buffer.
  FdInputBuffer(int fd, std::ostream& flushBeforeReading, std::size_t size = 64 * 1024);

  FdInputBuffer(const FdInputBuffer&) = delete;
  FdInputBuffer& operator=(const FdInputBuffer&) = delete;

 protected:
  int_type underflow() override;

 private:
  int fd_;
  std::ostream& flushBeforeReading_;
  std::vector<char> buffer_;
};
