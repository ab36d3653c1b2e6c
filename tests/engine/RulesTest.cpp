/*
 * Pins the engine's win and full-board tests to boards written as text. Generated boards cover
 * each line and each near miss for both marks, and a table adds mixed and full boards with their
 * expected counts. BoardFull also leaves its count of marks in Occupied, which the peer reads from
 * the same engine; the last tests check that the other compared state stays put and that this
 * count follows the latest call.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoardFromText.h"
#include "BoardLines.h"
#include "GameEngine.h"
#include "GameEnginePeer.h"

namespace {

TEST(Rules, EveryLineCountsForItsMarkOnly) {
  GameEngine engine;
  for (const auto& line : AllLines) {
    for (const char mark : {'X', '0'}) {
      std::string text(9, '.');
      for (const int cell : line) {
        // Cells count from 1 and characters from 0, so cell 9 is text[8].
        text[static_cast<std::size_t>(cell - 1)] = mark;
      }
      SCOPED_TRACE(text);
      const TPosition p = BoardFromText(text);
      EXPECT_EQ(engine.PlayerWins(p), mark == 'X');
      EXPECT_EQ(engine.ComputerWins(p), mark == '0');
    }
  }
}

// The third cell taken by the other mark catches a test that looks at only
// two cells of a line.
TEST(Rules, TwoOfALineAreNoLine) {
  GameEngine engine;
  for (const auto& line : AllLines) {
    for (const int other : line) {
      for (const char mark : {'X', '0'}) {
        std::string text(9, '.');
        for (const int cell : line) {
          text[static_cast<std::size_t>(cell - 1)] = cell != other ? mark : mark == 'X' ? '0' : 'X';
        }
        SCOPED_TRACE(text);
        const TPosition p = BoardFromText(text);
        EXPECT_FALSE(engine.PlayerWins(p));
        EXPECT_FALSE(engine.ComputerWins(p));
      }
    }
  }
}

struct RulesCase {
  const char* name;
  const char* board;
  bool playerWins;
  bool computerWins;
  bool full;
  int occupied;
};

// A full board can still be won, and both sides can have a line at once, so each row states the
// three verdicts separately.
constexpr RulesCase RulesCases[] = {
    {"empty board", ".........", false, false, false, 0},
    {"full board with a line of 0", "000XX0XX0", false, true, true, 9},
    {"full board without a line", "X0XX000XX", false, false, true, 9},
    {"eight marks", "X0X0X0.X0", false, false, false, 8},
    {"X on the rising diagonal", "..X.X.X..", true, false, false, 3},
    {"X on the rising diagonal among 0s", "0.X0X.X..", true, false, false, 5},
    {"X along the top row", "XXX00....", true, false, false, 5},
    {"X down the left column", "X..X..X00", true, false, false, 5},
    {"full board, X on both diagonals", "X0X0X0X0X", true, false, true, 9},
    {"two of each mark", "XX.00....", false, false, false, 4},
    {"a line of 0 beside two X", "000XX....", false, true, false, 5},
    {"eight marks, no line", "X0XX000X.", false, false, false, 8},
    {"lines of both marks", "XXX000...", true, true, false, 6},
};

TEST(Rules, LinesAndFullBoards) {
  for (const RulesCase& c : RulesCases) {
    SCOPED_TRACE(c.name);
    GameEngine engine;
    GameEnginePeer peer(engine);
    const TPosition p = BoardFromText(c.board);
    EXPECT_EQ(engine.PlayerWins(p), c.playerWins);
    EXPECT_EQ(engine.ComputerWins(p), c.computerWins);
    EXPECT_EQ(engine.BoardFull(p), c.full);
    // BoardFull has just written this count, so the check has to follow that call.
    EXPECT_EQ(peer.Occupied, c.occupied);
  }
}

// The rule tests run inside the search, between its steps: they may leave
// nothing behind in the engine but the count BoardFull reports.
TEST(Rules, RuleTestsChangeNothingButOccupied) {
  GameEngine engine;
  GameEnginePeer peer(engine);
  // The three positions differ from each other and from the boards tested below, so a stray copy
  // between them would show.
  engine.Board = BoardFromText("X...0....");
  peer.Work = BoardFromText("X0X.0..X.");
  peer.PushLevel(BoardFromText("X0X.0X.X0"));
  engine.GameOver = true;
  peer.WinOnly = true;
  engine.Combinations = 17;
  engine.Move = 6;
  // A full copy taken before the calls; a peer over it reads the private fields as they were.
  GameEngine before = engine;
  const auto unchanged = [&before](GameEngine& after) {
    const GameEnginePeer was(before);
    const GameEnginePeer is(after);
    // Occupied is left out, since BoardFull is meant to change it.
    return after.Board == before.Board && is.Work == was.Work && is.Levels == was.Levels &&
           is.Depth == was.Depth && after.GameOver == before.GameOver &&
           is.WinOnly == was.WinOnly && after.Combinations == before.Combinations &&
           after.Move == before.Move;
  };
  for (const char* board : {"XX0.0X...", "000XX0XX0", "XXX00...."}) {
    SCOPED_TRACE(board);
    const TPosition p = BoardFromText(board);
    engine.PlayerWins(p);
    engine.ComputerWins(p);
    engine.BoardFull(p);
    EXPECT_TRUE(unchanged(engine));
  }
}

TEST(Rules, OccupiedFollowsTheLatestBoardFull) {
  GameEngine engine;
  GameEnginePeer peer(engine);
  engine.Board = BoardFromText("X...0....");
  peer.Work = BoardFromText("X0X.0..X.");
  engine.BoardFull(engine.Board);
  EXPECT_EQ(peer.Occupied, 2);
  // Five marks after two: a count that was not restarted would reach 7 here.
  engine.BoardFull(peer.Work);
  EXPECT_EQ(peer.Occupied, 5);
  engine.BoardFull(engine.Board);
  EXPECT_EQ(peer.Occupied, 2);
}

}  // namespace
