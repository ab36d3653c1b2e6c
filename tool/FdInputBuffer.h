#pragma once

// A stream buffer that reads a file descriptor in large blocks. A read may
// wait for the other end, so each read first flushes the output given: no
// answer is held back while the tool waits, and a program that writes one
// position and then waits for its answer gets it at once.
//
// A read that fails throws std::system_error ("read error" and the cause)
// rather than passing for the end of the input, so that a stream with badbit
// among its exceptions ends the tool there.

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <vector>

class FdInputBuffer : public std::streambuf {
 public:
  // `flushBeforeReading` must outlive this buffer, and have badbit among its
  // exceptions: when the answers cannot be written, nothing more is read.
  FdInputBuffer(int fd, std::ostream& flushBeforeReading, std::size_t size = 64 * 1024);

  FdInputBuffer(const FdInputBuffer&) = delete;
  FdInputBuffer& operator=(const FdInputBuffer&) = delete;

 protected:
  int_type underflow() override;

 private:
  int fd;
  std::ostream& flushBeforeReading;
  std::vector<char> buffer;
};
