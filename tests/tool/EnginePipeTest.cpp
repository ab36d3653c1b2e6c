// The engine tool as a process on real pipes: answers leave in blocks, yet
// none is held back while the tool waits for the next position.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <future>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "PositionBatch.h"
#include "ToolPipes.h"

namespace {

// The tool's standard input as a shell gives it, or non-blocking, as a
// program that feeds it may leave it: the flag belongs to the pipe's end,
// which the tool shares with whoever set it.
enum class Input { Blocking, NonBlocking };

const char* NameOf(Input input) {
  return input == Input::Blocking ? "Blocking" : "NonBlocking";
}

void PrintTo(Input input, std::ostream* os) {
  *os << NameOf(input);
}

// The built tool run by a thread of the test's own that traces its system
// calls, and says each time the tool goes to wait for input on an empty
// pipe: a blocking read of its standard input begun, or a non-blocking one
// that found nothing. Only the kernel sees a process wait, so it is asked,
// through ptrace, rather than guessed from a clock. The thread lets the
// tool go before its input ends, so that nothing traces it when it exits.
class TracedTool {
 public:
  TracedTool(int in, int out, int err, Input input) : input(input) {
    const Pipe waits = MakePipe();
    waitsRead = waits.read;
    waitsWrite = waits.write;
    std::promise<pid_t> started;
    std::future<pid_t> child = started.get_future();
    tracer = std::thread([this, in, out, err, &started] { Trace(in, out, err, started); });
    pid = child.get();
  }

  ~TracedTool() {
    if (pid > 0 && !ended) {
      kill(pid, SIGKILL);
    }
    if (tracer.joinable()) {
      tracer.join();
    }
    CloseAll({waitsRead, waitsWrite});
  }

  TracedTool(const TracedTool&) = delete;
  TracedTool& operator=(const TracedTool&) = delete;

  bool Started() const { return pid > 0; }

  // Waits for the tool's next wait on its input; false when it ended first.
  bool NextWait() {
    char what = 0;
    ssize_t got = 0;
    do {
      got = read(waitsRead, &what, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 && what == 'w';
  }

  // Stops tracing at the tool's next system call.
  void LetGo() { letGo = true; }

  // The exit status once the tool has ended, or -1.
  int ExitStatus() {
    if (tracer.joinable()) {
      tracer.join();
    }
    return status;
  }

 private:
  void Tell(char what) {
    while (write(waitsWrite, &what, 1) < 0 && errno == EINTR) {
    }
  }

  void Trace(int in, int out, int err, std::promise<pid_t>& started) {
    signal(SIGPIPE, SIG_IGN);
    const pid_t child = fork();
    if (child == 0) {
      // Only what is safe between fork and exec in a program with threads.
      ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
      dup2(in, STDIN_FILENO);
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      char* const argv[] = {const_cast<char*>(ENGINE_TOOL_PATH), nullptr};
      execve(ENGINE_TOOL_PATH, argv, environ);
      _exit(127);
    }
    started.set_value(child);
    if (child < 0) {
      Tell('e');
      return;
    }
    int waited = 0;
    // The first stop is the exec's.
    if (waitpid(child, &waited, 0) != child || !WIFSTOPPED(waited) ||
        ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
      ADD_FAILURE() << "cannot trace the tool: " << errno;
      kill(child, SIGKILL);
      Reap(child);
      return;
    }
    int pass = 0;          // a signal to hand on to the tool
    bool reading = false;  // the latest call began a read of the standard input
    for (;;) {
      if (letGo) {
        ptrace(PTRACE_DETACH, child, nullptr, pass);
        Reap(child);
        return;
      }
      ptrace(PTRACE_SYSCALL, child, nullptr, pass);
      pass = 0;
      if (waitpid(child, &waited, 0) != child || !WIFSTOPPED(waited)) {
        End(waited);
        return;
      }
      if (WSTOPSIG(waited) != (SIGTRAP | 0x80)) {
        pass = WSTOPSIG(waited);
        continue;
      }
      __ptrace_syscall_info call{};
      ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call);
      if (call.op == PTRACE_SYSCALL_INFO_ENTRY) {
        reading = call.entry.nr == SYS_read && call.entry.args[0] == STDIN_FILENO;
        if (reading && input == Input::Blocking) {
          Tell('w');
        }
      } else if (call.op == PTRACE_SYSCALL_INFO_EXIT && reading && input == Input::NonBlocking &&
                 call.exit.rval == -EAGAIN) {
        Tell('w');
      }
    }
  }

  void Reap(pid_t child) {
    int waited = 0;
    while (waitpid(child, &waited, 0) < 0 && errno == EINTR) {
    }
    End(waited);
  }

  void End(int waited) {
    status = WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
    ended = true;
    Tell('e');
  }

  const Input input;
  pid_t pid = -1;
  int status = -1;
  std::atomic<bool> letGo{false};
  std::atomic<bool> ended{false};
  int waitsRead = -1;
  int waitsWrite = -1;
  std::thread tracer;
};

// The built tool with its standard input and output on pipes (and its
// standard error on the output's pipe too, when asked), killed and reaped
// at the end whatever happened. A traced one tells when it waits for input.
class ToolProcess {
 public:
  explicit ToolProcess(bool errorsWithAnswers = false, Input input = Input::Blocking,
                       bool traced = false) {
    const Pipe toTool = MakePipe();
    const Pipe fromTool = MakePipe();
    if (toTool.read < 0 || fromTool.read < 0) {
      CloseAll({toTool.read, toTool.write, fromTool.read, fromTool.write});
      return;
    }
    if (input == Input::NonBlocking) {
      EXPECT_EQ(fcntl(toTool.read, F_SETFL, fcntl(toTool.read, F_GETFL) | O_NONBLOCK), 0);
    }
    const int err = errorsWithAnswers ? fromTool.write : STDERR_FILENO;
    if (traced) {
      signal(SIGPIPE, SIG_IGN);
      tracedTool = std::make_unique<TracedTool>(toTool.read, fromTool.write, err, input);
    } else {
      pid = SpawnEngineTool({}, toTool.read, fromTool.write, err);
    }
    CloseAll({toTool.read, fromTool.write});
    toolInput = toTool.write;
    toolOutput = fromTool.read;
  }

  ~ToolProcess() {
    CloseAll({toolInput, toolOutput});
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  ToolProcess(const ToolProcess&) = delete;
  ToolProcess& operator=(const ToolProcess&) = delete;

  void Send(std::string_view text) {
    while (!text.empty()) {
      const ssize_t written = write(toolInput, text.data(), text.size());
      if (written < 0 && errno == EINTR) {
        continue;
      }
      if (written <= 0) {
        ADD_FAILURE() << "write to the tool failed: " << errno;
        return;
      }
      text.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // The next line of output, waiting for it without closing the input; empty
  // when the output ended first.
  std::string ReceiveLine() {
    std::size_t end = 0;
    while ((end = received.find('\n')) == std::string::npos) {
      if (!ReadSome(toolOutput, received)) {
        ADD_FAILURE() << "no answer line; got so far: " << received;
        return {};
      }
    }
    std::string line = received.substr(0, end + 1);
    received.erase(0, end + 1);
    return line;
  }

  // Whether what the test has read so far is all the tool has written: a
  // look, not a wait.
  bool NothingMoreYet() {
    pollfd ready{toolOutput, POLLIN, 0};
    return received.empty() && poll(&ready, 1, 0) == 0;
  }

  // Waits until the traced tool waits for input on its empty pipe, so that
  // what is sent next comes to a tool already waiting for it. False when
  // the tool ended instead.
  bool Waiting() { return tracedTool != nullptr && tracedTool->NextWait(); }

  // Feeds all of `input` while taking the output, so that neither side can
  // stall on a full pipe; then closes the input and takes the rest.
  std::string Exchange(std::string_view input) {
    fcntl(toolInput, F_SETFL, fcntl(toolInput, F_GETFL) | O_NONBLOCK);
    while (!input.empty()) {
      std::array<pollfd, 2> fds{{{toolInput, POLLOUT, 0}, {toolOutput, POLLIN, 0}}};
      if (poll(fds.data(), fds.size(), -1) <= 0) {
        ADD_FAILURE() << "poll failed: " << errno;
        return {};
      }
      if (fds[0].revents != 0) {
        const ssize_t written = write(toolInput, input.data(), input.size());
        if (written < 0 && errno != EAGAIN && errno != EINTR) {
          ADD_FAILURE() << "write to the tool failed: " << errno;
          return {};
        }
        input.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(written, 0)));
      }
      if (fds[1].revents != 0 && !ReadSome(toolOutput, received)) {
        ADD_FAILURE() << "the tool closed its output early";
        return {};
      }
    }
    return Finish();
  }

  // Closes the input and returns the output up to its end.
  std::string Finish() {
    if (tracedTool != nullptr) {
      tracedTool->LetGo();
    }
    CloseInput();
    ReadToEnd(toolOutput, received);
    return std::exchange(received, {});
  }

  // The exit status once the tool has ended, or -1.
  int ExitStatus() {
    if (tracedTool != nullptr) {
      return tracedTool->ExitStatus();
    }
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) {
      return -1;
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  void CloseInput() {
    if (toolInput >= 0) {
      close(toolInput);
      toolInput = -1;
    }
  }

  std::unique_ptr<TracedTool> tracedTool;
  pid_t pid = -1;
  int toolInput = -1;
  int toolOutput = -1;
  std::string received;
};

class EnginePipeInput : public ::testing::TestWithParam<Input> {};

// A tool that waited for its input the wrong way would answer only once the
// input closed: each position is sent while the tool waits for it, and its
// answer read before the input closes. An answer that does not come holds
// the test until its CTest timeout.
TEST_P(EnginePipeInput, AnswersEachPositionWhileTheInputStaysOpen) {
  ToolProcess tool(/*errorsWithAnswers=*/false, GetParam(), /*traced=*/true);
  ASSERT_TRUE(tool.Waiting());
  tool.Send(".......X.\n");
  ASSERT_EQ(tool.ReceiveLine(), ".......X. 2 2275 second\n");
  ASSERT_TRUE(tool.Waiting());
  tool.Send("0.......X\n");
  ASSERT_EQ(tool.ReceiveLine(), "0.......X 3 220 first\n");
  EXPECT_EQ(tool.Finish(), "");
  EXPECT_EQ(tool.ExitStatus(), 0);
}

// A program that writes as it goes may hand the tool a line a byte at a
// time: each read then brings one character, which must count as much as
// those that come in blocks. Each byte goes to a tool waiting on an empty
// pipe, so each read takes that byte alone; until the line's end the tool,
// waiting again, has said nothing, not even an error.
TEST_P(EnginePipeInput, AnswersAPositionThatComesAByteAtATime) {
  ToolProcess tool(/*errorsWithAnswers=*/true, GetParam(), /*traced=*/true);
  for (const char c : std::string_view(".......X.\n")) {
    ASSERT_TRUE(tool.Waiting());
    ASSERT_TRUE(tool.NothingMoreYet()) << "before " << c;
    tool.Send(std::string_view(&c, 1));
  }
  ASSERT_EQ(tool.ReceiveLine(), ".......X. 2 2275 second\n");
  EXPECT_EQ(tool.Finish(), "");
  EXPECT_EQ(tool.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, EnginePipeInput,
                         ::testing::Values(Input::Blocking, Input::NonBlocking),
                         [](const ::testing::TestParamInfo<Input>& info) {
                           return std::string(NameOf(info.param));
                         });

TEST(EnginePipe, MessagesKeepTheirPlaceAmongTheAnswers) {
  ToolProcess tool(/*errorsWithAnswers=*/true);
  EXPECT_EQ(tool.Exchange(".......X.\nX....\n0.......X\n"),
            ".......X. 2 2275 second\n"
            "tictactoe-engine: line 2: expected 9 characters, got 5\n"
            "0.......X 3 220 first\n");
  EXPECT_EQ(tool.ExitStatus(), 1);
}

// Many blocks of input and output, with lines cut at the blocks' ends.
TEST(EnginePipe, ABatchGivesTheSameBytesAsInProcess) {
  const std::string batch = PositionBatch(200'000);
  const std::string expected = AnswersInProcess(batch);
  ToolProcess tool;
  EXPECT_TRUE(tool.Exchange(batch) == expected) << "the answers differ";
  EXPECT_EQ(tool.ExitStatus(), 0);
}

}  // namespace
