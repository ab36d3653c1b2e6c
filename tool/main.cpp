#include <iostream>
#include <string>
#include <vector>

#include "EngineTool.h"

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunEngineTool(args, std::cin, std::cout, std::cerr);
}
