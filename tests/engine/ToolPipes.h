#pragma once

// Starts the built engine tool as a process of its own, for the tests that
// drive it through real file descriptors.

#include <sys/types.h>

#include <string>
#include <vector>

// How long the tests wait for the tool before they give up on it. Only a
// broken tool comes near it: an answer takes well under a second even in a
// sanitizer build.
constexpr int ToolPatienceMs = 30'000;

// Runs the tool with `args` and the descriptors given as its standard input,
// output and error; -1 leaves that one closed. Returns its process id, or -1
// (with a test failure) when it could not start. SIGPIPE is ignored in the
// calling process, so that a tool that died fails the test instead of ending
// it; the tool inherits that.
pid_t SpawnEngineTool(const std::vector<std::string>& args, int in, int out, int err);
