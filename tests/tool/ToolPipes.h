#pragma once

// The built engine tool as a process of its own, and the pipes through which
// the tests that drive it by real file descriptors feed and read it.

#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <vector>

// Runs the tool with `args` and the descriptors given as its standard input,
// output and error; -1 leaves that one closed. Returns its process id, or -1
// (with a test failure) when it could not start. SIGPIPE is ignored in the
// calling process, so that a tool that died fails the test instead of ending
// it; the tool inherits that.
pid_t SpawnEngineTool(const std::vector<std::string>& args, int in, int out, int err);

// A pipe's two ends, closed on exec so that the tool holds only the ones it
// is given; -1 (with a test failure) when none could be made.
struct Pipe {
  int read = -1;
  int write = -1;
};
Pipe MakePipe();

// Closes each of `fds` that is open (not -1).
void CloseAll(std::initializer_list<int> fds);

// The reads below wait for the tool as long as it takes: a tool that never
// answers holds its test until the CTest timeout, which fails it.

// Appends what `fd` has to `into`, waiting for it; false at the end of the
// input or on an error.
bool ReadSome(int fd, std::string& into);

// Appends what `fd` gives up to its end; false on an error.
bool ReadToEnd(int fd, std::string& into);
