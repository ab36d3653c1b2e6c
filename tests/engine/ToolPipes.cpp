/*
 * Launches the engine tool through posix_spawn: file actions first map or close the three standard
 * descriptors, then a null-terminated argument list is built and the child started.
 */
#include "SpawnEngineTool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <array>

extern char** environ;

pid_t SpawnEngineTool(const std::vector<std::string>& args, int in, int out, int err) {
  signal(SIGPIPE, SIG_IGN);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::array<std::array<int, 2>, 3> standard{
      {{in, STDIN_FILENO}, {out, STDOUT_FILENO}, {err, STDERR_FILENO}}};
  // Closing comes last, in case the test's own descriptor took a free 0, 1 or 2.
  for (const auto [fd, target] : standard) {
    if (fd >= 0 && fd != target) {
      posix_spawn_file_actions_adddup2(&actions, fd, target);
    }
  }
  for (const auto [fd, target] : standard) {
    if (fd < 0) {
      posix_spawn_file_actions_addclose(&actions, target);
    }
  }
  std::vector<char*> argv{const_cast<char*>(ENGINE_TOOL_PATH)};
  for (const std::string& arg : args) {
    // These pointers borrow the strings in args, which outlive the spawn call.
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, ENGINE_TOOL_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself instead of setting errno, so that value goes into
  // the message.
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << ENGINE_TOOL_PATH << ": " << spawned;
    return -1;
  }
  return pid;
}
