// The engine tool as a process on descriptors that take only part of a write
// or fail: every answer arrives whole, and a failed read or write ends the
// tool at once with one message naming the error and status 1.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "PositionBatch.h"
#include "ToolPipes.h"

namespace {

// A file in memory holding `text`, read from its start. Its offset, shared
// with the tool, tells how far the tool read.
int FileWith(const std::string& text) {
  const int fd = memfd_create("positions", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      lseek(fd, 0, SEEK_SET) != 0) {
    ADD_FAILURE() << "cannot make the input file: " << errno;
  }
  return fd;
}

struct Ending {
  int status = -1;  // the exit status, or 128 and the signal that ended it
  std::string err;  // all the tool wrote to its standard error
};

// Takes the tool's messages from `errors`, the read end of its standard
// error, until it ends, and reaps it; one that does not end is killed.
Ending AwaitEnd(pid_t pid, int errors) {
  Ending ending;
  if (!ReadToEnd(errors, ending.err)) {
    ADD_FAILURE() << "the tool did not end";
    kill(pid, SIGKILL);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) == pid) {
    ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return ending;
}

// A pipe that holds one page and, set non-blocking, takes at most what it
// has room for: each block of answers leaves in many short writes.
TEST(ToolIo, ShortWritesAddUpToAllTheAnswers) {
  const std::string positions = PositionBatch(200'000);
  const std::string expected = AnswersInProcess(positions);

  const int in = FileWith(positions);
  const Pipe answers = MakePipe();
  const Pipe errors = MakePipe();
  const int room = fcntl(answers.write, F_SETPIPE_SZ, 4096);
  EXPECT_GT(room, 0) << "F_SETPIPE_SZ failed: " << errno;
  EXPECT_LT(room, 64 * 1024) << "the tool's blocks would fit whole";
  EXPECT_EQ(fcntl(answers.write, F_SETFL, fcntl(answers.write, F_GETFL) | O_NONBLOCK), 0);
  const pid_t pid = SpawnEngineTool({}, in, answers.write, errors.write);
  CloseAll({answers.write, errors.write});
  std::string received;
  if (pid > 0) {
    EXPECT_TRUE(ReadToEnd(answers.read, received)) << "the answers stopped coming";
    const Ending ending = AwaitEnd(pid, errors.read);
    EXPECT_EQ(ending.status, 0);
    EXPECT_EQ(ending.err, "");
  }
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected) << "the answers differ";
  CloseAll({in, answers.read, errors.read});
}

enum class Input {
  OnePosition,    // a pipe holding one position and kept open
  ManyPositions,  // a file of a megabyte of positions
  Directory,
  Closed,
};

enum class Output {
  Discarded,  // /dev/null
  Full,       // /dev/full, where every write fails for want of space
  Closed,
  ReaderGone,  // a pipe whose read end is closed; SIGPIPE is ignored
};

struct IoErrorCase {
  const char* name;
  std::vector<std::string> args;
  Input input;
  Output output;
  const char* message;
};

const IoErrorCase IoErrorCases[] = {
    {"disk full, answering input",
     {},
     Input::OnePosition,
     Output::Full,
     "write error: No space left on device"},
    {"disk full, a long input",
     {},
     Input::ManyPositions,
     Output::Full,
     "write error: No space left on device"},
    {"disk full, answering an argument",
     {".......X."},
     Input::OnePosition,
     Output::Full,
     "write error: No space left on device"},
    {"disk full, --all",
     {"--all"},
     Input::OnePosition,
     Output::Full,
     "write error: No space left on device"},
    {"output closed, answering input",
     {},
     Input::OnePosition,
     Output::Closed,
     "write error: Bad file descriptor"},
    {"output closed, --all",
     {"--all"},
     Input::OnePosition,
     Output::Closed,
     "write error: Bad file descriptor"},
    {"reader gone, answering input",
     {},
     Input::OnePosition,
     Output::ReaderGone,
     "write error: Broken pipe"},
    {"reader gone, a long input",
     {},
     Input::ManyPositions,
     Output::ReaderGone,
     "write error: Broken pipe"},
    {"reader gone, --all",
     {"--all"},
     Input::OnePosition,
     Output::ReaderGone,
     "write error: Broken pipe"},
    {"input a directory", {}, Input::Directory, Output::Discarded, "read error: Is a directory"},
    {"input closed", {}, Input::Closed, Output::Discarded, "read error: Bad file descriptor"},
};

// An input kept open shows that the tool stops without waiting for its end;
// a long one, that it reads no further than its first blocks.
TEST(ToolIo, AReadOrWriteErrorEndsTheToolWithOneMessage) {
  const std::string positions = PositionBatch(1024 * 1024);
  for (const IoErrorCase& c : IoErrorCases) {
    SCOPED_TRACE(c.name);
    int in = -1;
    int inputKept = -1;
    if (c.input == Input::OnePosition) {
      const Pipe input = MakePipe();
      EXPECT_EQ(write(input.write, ".......X.\n", 10), 10);
      in = input.read;
      inputKept = input.write;
    } else if (c.input == Input::ManyPositions) {
      in = FileWith(positions);
    } else if (c.input == Input::Directory) {
      in = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      EXPECT_GE(in, 0);
    }
    int out = -1;
    if (c.output == Output::Discarded || c.output == Output::Full) {
      out = open(c.output == Output::Full ? "/dev/full" : "/dev/null", O_WRONLY | O_CLOEXEC);
      EXPECT_GE(out, 0);
    } else if (c.output == Output::ReaderGone) {
      const Pipe output = MakePipe();
      close(output.read);
      out = output.write;
    }
    const Pipe errors = MakePipe();
    const pid_t pid = SpawnEngineTool(c.args, in, out, errors.write);
    CloseAll({out, errors.write});
    if (pid > 0) {
      const Ending ending = AwaitEnd(pid, errors.read);
      EXPECT_EQ(ending.status, 1);
      EXPECT_EQ(ending.err, std::string("tictactoe-engine: ") + c.message + "\n");
    }
    if (c.input == Input::ManyPositions) {
      EXPECT_LT(lseek(in, 0, SEEK_CUR), static_cast<off_t>(positions.size() / 4))
          << "the tool read on after the error";
    }
    CloseAll({in, inputKept, errors.read});
  }
}

}  // namespace
