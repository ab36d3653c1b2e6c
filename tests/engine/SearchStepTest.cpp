// One step of the search and its two verdicts, each on a stack set up by
// hand: what it returns, and the stack and count it leaves. A whole pass
// runs the same operations; these cases pin each on its own.

#include <gtest/gtest.h>

#include <vector>

#include "BoardFromText.h"
#include "GameEngine.h"
#include "GameEnginePeer.h"

namespace {

enum class Operation { SearchStep, Refute, Accept };

// A level: the board after its two moves, and the moves' cells.
struct Level {
  const char* board;
  int computer;
  int player;
};

struct StepCase {
  const char* name;
  Operation operation;  // on the top level
  bool winOnly;
  std::vector<Level> stack;  // level 1 first
  int result;
  int depth;  // after
  Level top;  // the level at that depth, after
  int combinations;
};

constexpr int GoOn = GameEnginePeer::GoOn;

TPosition Position(const Level& level) {
  TPosition p = BoardFromText(level.board);
  p.ComputerCell = level.computer;
  p.PlayerCell = level.player;
  return p;
}

const StepCase StepCases[] = {
    {"an unfinished line of play gets a level of its own", Operation::SearchStep, false,
     {{"XX0X0....", 3, 4}}, GoOn, 2, {"XX0X00X..", 6, 7}, 1},
    {"the person's line moves the computer to its next cell", Operation::SearchStep, false,
     {{"XXX00....", 4, 3}}, GoOn, 1, {"XXX.00...", 6, 3}, 1},
    {"a draw is refuted in the first pass", Operation::SearchStep, true,
     {{"X0XX000XX", 7, 9}}, GoOn, 1, {"X0XX00XX0", 9, 7}, 1},
    {"a draw holds in the second pass, and its move is the answer", Operation::SearchStep, false,
     {{"X0XX000XX", 7, 9}}, 7, 1, {"X0XX000XX", 7, 9}, 1},
    {"no computer move is left at level 1", Operation::SearchStep, true,
     {{"X0XX00XX0", 9, 7}}, GameEngine::NoAcceptableMove, 1, {"X0XX00XX0", 9, 7}, 1},
    {"refuting counts no step", Operation::Refute, false,
     {{"XXX00....", 4, 3}}, GoOn, 1, {"XXX.00...", 6, 3}, 0},
    {"accepting the last reply at level 1 answers its move", Operation::Accept, false,
     {{"X0XX000XX", 7, 9}}, 7, 1, {"X0XX000XX", 7, 9}, 0},
    {"a refuted level with no move left refutes the level below", Operation::Refute, false,
     {{"XX0X0....", 3, 4}, {"XX0X0..X0", 9, 8}}, GoOn, 1, {"XXX00....", 4, 3}, 0},
    {"a held level with no reply left moves the reply below", Operation::Accept, false,
     {{"XX0X0....", 3, 4}, {"XX0X0..0X", 8, 9}}, GoOn, 1, {"XX0.0X...", 3, 6}, 0},
};

TEST(SearchStep, OneOperationOnTheStack) {
  for (const StepCase& c : StepCases) {
    SCOPED_TRACE(c.name);
    GameEngine engine;
    GameEnginePeer peer(engine);
    peer.WinOnly = c.winOnly;
    for (const Level& level : c.stack) {
      peer.PushLevel(Position(level));
    }
    const TPosition top = peer.Levels[static_cast<std::size_t>(peer.Depth)];
    int result = 0;
    switch (c.operation) {
      case Operation::SearchStep: result = peer.SearchStep(top); break;
      case Operation::Refute: result = peer.Refute(top); break;
      case Operation::Accept: result = peer.Accept(top); break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(peer.Depth, c.depth);
    EXPECT_EQ(PositionText(peer.Levels[static_cast<std::size_t>(peer.Depth)]), c.top.board);
    EXPECT_EQ(peer.Levels[static_cast<std::size_t>(peer.Depth)], Position(c.top));
    EXPECT_EQ(engine.Combinations, c.combinations);
  }
}

}  // namespace
