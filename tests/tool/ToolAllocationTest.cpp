// The engine tool answers a batch without touching the heap once under way:
// reading a line, the rule checks, the search and the answer line all reuse
// what the first lines set up, so a longer batch allocates no more.

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "EngineTool.h"
#include "PositionBatch.h"

namespace {

// Output into room made before the counting starts, so that only the tool's
// own allocations count. Output beyond the room fails the stream.
class PreparedOutput : public std::streambuf {
 public:
  explicit PreparedOutput(std::size_t size) : room(size, '\0') {
    setp(room.data(), room.data() + room.size());
  }
  std::string_view Text() const { return {pbase(), pptr()}; }

 private:
  std::string room;
};

struct CountedRun {
  int status;
  long allocations;
  std::string out;
  std::string err;
};

CountedRun AnswerCounted(const std::string& input) {
  const std::vector<std::string> noArguments;
  std::istringstream in(input);
  PreparedOutput outRoom(4 * input.size());
  PreparedOutput errRoom(4096);
  std::ostream out(&outRoom);
  std::ostream err(&errRoom);
  const long before = AllocationCount();
  const int status = RunEngineTool(noArguments, in, out, err);
  const long allocations = AllocationCount() - before;
  return {status, allocations, std::string(outRoom.Text()), std::string(errRoom.Text())};
}

TEST(ToolAllocation, MoreLinesAllocateNothingMore) {
  // Answers of every kind: found by either pass, and none at all (the person
  // threatens 3 and 7 at once); lines ended either way.
  const std::string batch = "XX.X.0.0.\n.......X.\r\n" + SweepPositions();
  std::string batches;
  for (int copy = 0; copy < 10; ++copy) {
    batches += batch;
  }

  const CountedRun once = AnswerCounted(batch);
  const CountedRun tenTimes = AnswerCounted(batches);
  EXPECT_EQ(once.status, 0);
  EXPECT_EQ(tenTimes.status, 0);
  EXPECT_EQ(tenTimes.allocations, once.allocations);
  EXPECT_EQ(once.err, "");
  EXPECT_EQ(tenTimes.err, "");
  EXPECT_TRUE(once.out.starts_with("XX.X.0.0. none ")) << once.out.substr(0, 80);
  std::string expected;
  for (int copy = 0; copy < 10; ++copy) {
    expected += once.out;
  }
  EXPECT_EQ(tenTimes.out, expected);
}

// A line is never held whole: one of a megabyte, rejected between two
// positions, takes no more of the heap than one just too long.
TEST(ToolAllocation, ALongLineAllocatesNoMoreThanAShortOne) {
  const CountedRun justTooLong =
      AnswerCounted(".......X.\n" + std::string(11, 'X') + "\n0.......X\n");
  const CountedRun megabyte =
      AnswerCounted(".......X.\n" + std::string(1 << 20, 'X') + "\n0.......X\n");
  EXPECT_EQ(megabyte.allocations, justTooLong.allocations);
  EXPECT_EQ(megabyte.status, 1);
  EXPECT_EQ(megabyte.out, ".......X. 2 2275 second\n0.......X 3 220 first\n");
  EXPECT_EQ(megabyte.err, "tictactoe-engine: line 2: expected 9 characters, got more\n");
  EXPECT_EQ(megabyte.out, justTooLong.out);
  EXPECT_EQ(megabyte.err, justTooLong.err);
}

}  // namespace
