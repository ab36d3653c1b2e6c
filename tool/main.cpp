#include <unistd.h>

#include <iostream>
#include <istream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "EngineTool.h"
#include "FdInputBuffer.h"
#include "FdOutputBuffer.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Answers leave in large blocks, and always before the tool waits for more
  // input.
  FdOutputBuffer answers(STDOUT_FILENO);
  std::ostream out(&answers);
  FdInputBuffer positions(STDIN_FILENO, out);
  std::istream in(&positions);
  // The buffers throw on a failed read or write; the streams pass that on
  // instead of only marking themselves bad, so the tool stops at once.
  out.exceptions(std::ios::badbit);
  in.exceptions(std::ios::badbit);
  // A message still comes after the answers before it when both go to one
  // place.
  std::ostream* const formerTie = std::cerr.tie(&out);
  int status = 0;
  try {
    status = RunEngineTool(args, in, out, std::cerr);
    out.flush();
  } catch (const std::system_error& error) {
    // "write error: No space left on device"; no answer is left to flush.
    std::cerr.tie(formerTie);
    std::cerr << EngineToolName << ": " << error.what() << '\n';
    return 1;
  }
  std::cerr.tie(formerTie);
  return status;
}
