// The engine tool as a process on real pipes: answers leave in blocks, yet
// none is held back while the tool waits for the next position.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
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

// The built tool with its standard input and output on pipes (and its
// standard error on the output's pipe too, when asked), killed and reaped
// at the end whatever happened.
class ToolProcess {
 public:
  explicit ToolProcess(bool errorsWithAnswers = false, Input input = Input::Blocking) {
    const Pipe toTool = MakePipe();
    const Pipe fromTool = MakePipe();
    if (toTool.read < 0 || fromTool.read < 0) {
      CloseAll({toTool.read, toTool.write, fromTool.read, fromTool.write});
      return;
    }
    if (input == Input::NonBlocking) {
      EXPECT_EQ(fcntl(toTool.read, F_SETFL, fcntl(toTool.read, F_GETFL) | O_NONBLOCK), 0);
    }
    pid = SpawnEngineTool({}, toTool.read, fromTool.write,
                          errorsWithAnswers ? fromTool.write : STDERR_FILENO);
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
  // when none came.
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

  // Whether the tool is, or soon is, asleep: between positions, waiting for
  // the next one, so that one sent now finds it waiting on an empty pipe,
  // whichever of the two the scheduler runs first. False when it was not
  // within the tool's patience. Linux's process table says.
  bool Waiting() const {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ToolPatienceMs);
    while (std::chrono::steady_clock::now() < deadline) {
      std::ifstream stat(path);
      std::string line;
      std::getline(stat, line);
      // "pid (name) state ...": the name may hold anything, even ") ".
      const auto end = line.rfind(") ");
      if (end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S') {
        return true;
      }
      sched_yield();
    }
    return false;
  }

  // Whether the tool has taken everything sent so far from the pipe; false
  // when it did not within its patience.
  bool TookAll() const {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ToolPatienceMs);
    int unread = 0;
    while (ioctl(toolInput, FIONREAD, &unread) == 0 && unread > 0 &&
           std::chrono::steady_clock::now() < deadline) {
      sched_yield();
    }
    return unread == 0;
  }

  // Feeds all of `input` while taking the output, so that neither side can
  // stall on a full pipe; then closes the input and takes the rest.
  std::string Exchange(std::string_view input) {
    fcntl(toolInput, F_SETFL, fcntl(toolInput, F_GETFL) | O_NONBLOCK);
    while (!input.empty()) {
      std::array<pollfd, 2> fds{{{toolInput, POLLOUT, 0}, {toolOutput, POLLIN, 0}}};
      if (poll(fds.data(), fds.size(), ToolPatienceMs) <= 0) {
        ADD_FAILURE() << "the tool stopped taking input";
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
    CloseInput();
    ReadToEnd(toolOutput, received);
    return std::exchange(received, {});
  }

  // The exit status once the tool has ended, or -1.
  int ExitStatus() {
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

  pid_t pid = -1;
  int toolInput = -1;
  int toolOutput = -1;
  std::string received;
};

class EnginePipeInput : public ::testing::TestWithParam<Input> {};

// A tool that waited for its input the wrong way would answer only once the
// input closed: each position is sent while the tool waits for it, and its
// answer read before the input closes. An answer that does not come fails
// after the tool's patience.
TEST_P(EnginePipeInput, AnswersEachPositionWhileTheInputStaysOpen) {
  ToolProcess tool(/*errorsWithAnswers=*/false, GetParam());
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
// those that come in blocks.
TEST_P(EnginePipeInput, AnswersAPositionThatComesAByteAtATime) {
  ToolProcess tool(/*errorsWithAnswers=*/false, GetParam());
  for (const char c : std::string_view(".......X.\n")) {
    ASSERT_TRUE(tool.Waiting());
    tool.Send(std::string_view(&c, 1));
    ASSERT_TRUE(tool.TookAll());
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
