/*
 * Starts the tool with posix_spawn and carries its output back to the test. A test gets its pipes
 * from MakePipe, hands the tool's ends to SpawnEngineTool, then closes its own copies of them with
 * CloseAll: while a write end is still open here, ReadToEnd waits on and never sees the end. Both
 * readers go through ReadChunk and append, so earlier text stays.
 */
#include "ToolPipes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <array>
#include <cerrno>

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
      // The copy loses close-on-exec: a pipe end 7 given as `out` lives on in the tool as 1, while
      // 7 closes at exec.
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
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, ENGINE_TOOL_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << ENGINE_TOOL_PATH << ": " << spawned;
    return -1;
  }
  return pid;
}

Pipe MakePipe() {
  std::array<int, 2> ends{-1, -1};
  if (pipe2(ends.data(), O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2 failed: " << errno;
  }
  return {ends[0], ends[1]};
}

void CloseAll(std::initializer_list<int> fds) {
  for (const int fd : fds) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

namespace {

// What one read on `fd`, which blocks, came to: the count of bytes
// appended to `into`, 0 at the end of the input, or -1 on an error.
ssize_t ReadChunk(int fd, std::string& into) {
  std::array<char, 4096> chunk;
  ssize_t got = 0;
  // A signal before any byte arrives is no error: read again.
  do {
    got = read(fd, chunk.data(), chunk.size());
  } while (got < 0 && errno == EINTR);
  if (got > 0) {
    into.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return got;
}

}  // namespace

bool ReadSome(int fd, std::string& into) {
  return ReadChunk(fd, into) > 0;
}

bool ReadToEnd(int fd, std::string& into) {
  ssize_t got = 0;
  // Both 0 and -1 stop the loop; bytes read before an error stay in `into`.
  while ((got = ReadChunk(fd, into)) > 0) {
  }
  return got == 0;
}
