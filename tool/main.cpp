#include <unistd.h>

#include <iostream>
#include <istream>
#include <ostream>
#include <string>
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
  // A message still comes after the answers before it when both go to one
  // place.
  std::ostream* const formerTie = std::cerr.tie(&out);
  const int status = RunEngineTool(args, in, out, std::cerr);
  out.flush();
  std::cerr.tie(formerTie);
  return status;
}
