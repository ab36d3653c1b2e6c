/*
 * Calls the engine tool's entry function in the test's own process, with string streams in place
 * of the standard ones, and checks the status, the answers and the errors of each run. Tables of
 * cases drive the tests that vary one input, and the row's name goes into the trace of a failure.
 * The status is 0 when nothing was rejected, 1 when a position was rejected though the others were
 * still answered, and 2 when the command line itself was refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "EngineTool.h"

namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Each call makes its own streams, so nothing carries over from one run to the next. Answers and
// errors are collected apart, so their order relative to each other is lost here.
ToolRun RunTool(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunEngineTool(args, in, out, err);
  return {status, out.str(), err.str()};
}

// Splits at '\n' and drops it: "a\n" and "a" both give one line, and an empty text gives none, so
// a count of 1 means that something was written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

struct GoodInput {
  const char* name;
  const char* input;
};

// The same two positions, however their lines end.
const GoodInput GoodInputs[] = {
    {"line feeds", ".......X.\n0.......X\n"},
    {"Windows line ends", ".......X.\r\n0.......X\r\n"},
};

// Both rows must give the very same output, so the '\r' of a Windows line end is neither judged as
// a cell nor echoed.
TEST(EngineTool, AnswersAsTheGameDoes) {
  for (const GoodInput& good : GoodInputs) {
    SCOPED_TRACE(good.name);
    const ToolRun run = RunTool({}, good.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, ".......X. 2 2275 second\n0.......X 3 220 first\n");
    EXPECT_EQ(run.err, "");
  }
}

// The person threatens 3 and 7 at once: no move of the computer holds.
TEST(EngineTool, ReportsNoMoveWithTheSecondPassCount) {
  const ToolRun run = RunTool({"XX.X.0.0."});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("XX.X.0.0. none ")) << run.out;
  EXPECT_TRUE(run.out.ends_with(" second\n")) << run.out;
}

struct BadLine {
  const char* name;
  std::string line;
  // A fragment to find in the message, not the whole of it. The comma that ends some of them
  // closes the match: "byte 1," cannot be found in "byte 127,".
  const char* reason;
};

// A line longer than 10 characters (a position and a '\r') is rejected
// unread beyond that, so its length is not known.
const BadLine BadLines[] = {
    {"too short", "X....", "expected 9 characters, got 5"},
    {"too long", ".......X..", "expected 9 characters, got 10"},
    {"too long by two", ".......X...", "expected 9 characters, got more"},
    {"too long with a Windows line end", ".......X..\r", "expected 9 characters, got more"},
    {"far too long", std::string(1 << 20, 'X'), "expected 9 characters, got more"},
    {"bad character in a long line", "#" + std::string(100, '.'), "got more"},
    {"empty line", "", "expected 9 characters, got 0"},
    {"letter O", "O.......X", "cell 1 is the letter O"},
    {"lowercase letter o", "X...o....", "cell 5 is the letter O"},
    {"lowercase x", "....x....", "cell 5 is 'x'"},
    {"other character", "X...#....", "cell 5 is '#'"},
    {"other character in the last cell", "X.......#", "cell 9 is '#'"},
    {"tilde, the last printable", "X...~....", "cell 5 is '~',"},
    {"space", "X... ....", "cell 5 is ' ',"},
    {"control byte", "X...\x01....", "cell 5 is byte 1,"},
    {"last control byte before the space", "X...\x1f....", "cell 5 is byte 31,"},
    {"delete, after the last printable", "X...\x7f....", "cell 5 is byte 127,"},
    {"person line", "XXX00....", "X already has a line"},
    {"computer line", "000XX.X..", "0 already has a line"},
    {"full board", "X0XX000XX", "the board is full"},
};

TEST(EngineTool, RejectsABadLineAndAnswersTheOthers) {
  for (const BadLine& bad : BadLines) {
    SCOPED_TRACE(bad.name);
    const ToolRun run = RunTool({}, ".......X.\n" + bad.line + "\n0.......X\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, ".......X. 2 2275 second\n0.......X 3 220 first\n");
    EXPECT_TRUE(run.err.starts_with("tictactoe-engine: line 2: ")) << run.err;
    EXPECT_NE(run.err.find(bad.reason), std::string::npos) << run.err;
    // One message for one bad line, however long: if the rest of the megabyte row were taken up
    // again as new lines, there would be more.
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  }
}

// What the last line adds to a run whose first line is a good position: `out` is the text after
// that first answer, while `err` is the whole error output, compared exactly.
struct LastLine {
  const char* name;
  std::string line;
  int status;
  const char* out;
  const char* err;
};

const LastLine LastLines[] = {
    {"position", "0.......X", 0, "0.......X 3 220 first\n", ""},
    {"position with a Windows line end", "0.......X\r", 0, "0.......X 3 220 first\n", ""},
    {"too long", ".......X..", 1, "", "tictactoe-engine: line 2: expected 9 characters, got 10\n"},
    {"far too long", std::string(100'000, '.'), 1, "",
     "tictactoe-engine: line 2: expected 9 characters, got more\n"},
};

// The input may end without ending its last line; that line still counts.
TEST(EngineTool, JudgesALastLineWithoutItsEnd) {
  for (const LastLine& last : LastLines) {
    SCOPED_TRACE(last.name);
    const ToolRun run = RunTool({}, ".......X.\n" + last.line);
    EXPECT_EQ(run.status, last.status);
    EXPECT_EQ(run.out, std::string(".......X. 2 2275 second\n") + last.out);
    EXPECT_EQ(run.err, last.err);
  }
}

TEST(EngineTool, TakesPositionsFromArgumentsInsteadOfInput) {
  // The input holds a position too; were it read as well, its answer would break the exact
  // comparison of the output. The bad argument in the middle does not keep the third from being
  // answered.
  const ToolRun run = RunTool({".......X.", "XXX00....", "0.......X"}, "X........\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, ".......X. 2 2275 second\n0.......X 3 220 first\n");
  EXPECT_TRUE(run.err.starts_with("tictactoe-engine: argument 2: ")) << run.err;
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* fragment;  // expected in the output for status 0, else in the errors
};

const UsageCase UsageCases[] = {
    {"help", {"--help"}, 0, "POSITION CELL COMBINATIONS PASS"},
    {"short help", {"-h"}, 0, "POSITION CELL COMBINATIONS PASS"},
    {"help among positions", {".......X.", "--help"}, 0, "Usage: tictactoe-engine"},
    {"unknown option", {"--verbose"}, 2, "unknown option '--verbose'"},
    {"unknown short option", {"-x", ".......X."}, 2, "unknown option '-x'"},
    {"all with a position", {"--all", ".......X."}, 2, "--all takes no positions"},
    {"end of options", {"--", ".......X."}, 0, ".......X. 2 2275 second\n"},
    {"end of options alone reads input", {"--"}, 0, ".......X. 2 2275 second\n"},
    {"all before end of options", {"--all", "--"}, 0, "person lines 0\n"},
    // After "--" everything is a position, numbered among all the arguments.
    {"dash after end of options", {"--", "-.......X"}, 1, "argument 2: cell 1 is '-'"},
    {"option after end of options",
     {"--", "--help"},
     1,
     "argument 2: expected 9 characters, got 6"},
    {"end of options twice", {"--", "--"}, 1, "argument 2: expected 9 characters, got 2"},
};

TEST(EngineTool, Usage) {
  for (const UsageCase& c : UsageCases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = RunTool(c.args, ".......X.\n");
    EXPECT_EQ(run.status, c.status);
    const std::string& shown = c.status == 0 ? run.out : run.err;
    const std::string& other = c.status == 0 ? run.err : run.out;
    EXPECT_NE(shown.find(c.fragment), std::string::npos) << shown;
    // The stream not chosen must stay empty. For status 2 that means a refused option stops the
    // run before any answer, as with "-x" followed by a good position.
    EXPECT_EQ(other, "");
  }
}

TEST(EngineTool, AllAnswersEveryPositionInPlayOnce) {
  // Input that would be rejected if it were read, so status 0 and no errors show that --all leaves
  // it alone.
  const ToolRun run = RunTool({"--all"}, "garbage\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = Lines(run.out);
  // Asserted, not expected, because back() and pop_back() need at least one line.
  ASSERT_FALSE(lines.empty());
  const std::string summary = lines.back();
  // With the summary taken off, what is left is one answer a line, and the summary's own count
  // must equal their number.
  lines.pop_back();
  EXPECT_EQ(summary,
            "positions " + std::to_string(lines.size()) + ", largest count 2275, person lines 0");

  // The cell must be 1 to 9, so a "none" fails the match: the computer has a move in each position
  // listed.
  const std::regex answer(R"([.X0]{9} [1-9] [0-9]+ (first|second))");
  for (const std::string& line : lines) {
    EXPECT_TRUE(std::regex_match(line, answer)) << line;
  }
  // Looks for a neighbour pair whose left line is equal or greater, so finding none rules out
  // repeated lines as well as wrong order. In ASCII '.' comes before '0' and '0' before 'X', which
  // puts ".......X." ahead of "0.......X".
  EXPECT_TRUE(std::ranges::adjacent_find(lines, std::greater_equal<>()) == lines.end())
      << "lines are not in strictly increasing order";
  EXPECT_NE(std::ranges::find(lines, ".......X. 2 2275 second"), lines.end());
  EXPECT_NE(std::ranges::find(lines, "0.......X 3 220 first"), lines.end());
}

}  // namespace
