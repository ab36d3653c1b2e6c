/*
 * Runs the search's level operations one at a time through GameEnginePeer, whose references reach
 * the engine's own Work, Depth and Levels. A table checks one operation per row, comparing the
 * marks and the two recorded cells. A further test fills the level stack and pops it, and the last
 * one seeds a level and steps it to its end against a list of move pairs built by plain loops.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "BoardFromText.h"
#include "GameEngine.h"
#include "GameEnginePeer.h"

namespace {

enum class Operation { SeedLevel, FillLastCell, NextComputerMove, NextPlayerReply };

// One operation on Work. Boards include the level's own marks; the cells are
// the level's computer move and person reply (0 before seeding).
struct LevelCase {
  const char* name;
  Operation operation;
  const char* before;
  int computerBefore;
  int playerBefore;
  bool moved;  // what a Next operation returns
  const char* after;
  int computerAfter;
  int playerAfter;
};

// A step counts the cells of both its moves as free again. With moves 2 and 7 on X0XX.0X0X the
// free cells are 2, 5 and 7, so the computer goes on from 2 to 5 and the reply restarts at 2,
// giving XXXX00.0X. Rows that return false expect the board and both cells unchanged.
constexpr LevelCase LevelCases[] = {
    {"seeding takes the first two free cells", Operation::SeedLevel,  //
     "X.0X0.0X.", 0, 0, true, "X00X0X0X.", 2, 6},
    {"seeding a single free cell gives it to the computer", Operation::SeedLevel,  //
     "X0X0X0.X0", 0, 0, true, "X0X0X00X0", 7, 7},
    {"filling the last cell", Operation::FillLastCell,  //
     "X0X0X0.X0", 0, 0, true, "X0X0X00X0", 7, 7},
    {"no computer move after the last pair", Operation::NextComputerMove,  //
     "X0XX0X00X", 8, 4, false, "X0XX0X00X", 8, 4},
    {"the computer moves up and the reply starts again", Operation::NextComputerMove,  //
     "X0X00X0XX", 4, 8, true, "X0XX0X00X", 8, 4},
    {"the computer moves to its next free cell, the reply to the first",
     Operation::NextComputerMove, "X0XX.0X0X", 2, 7, true, "XXXX00.0X", 5, 2},
    {"no computer move on a filled last cell", Operation::NextComputerMove,  //
     "X0X0X00X0", 7, 7, false, "X0X0X00X0", 7, 7},
    {"no reply on a filled last cell", Operation::NextPlayerReply,  //
     "X0X0X00X0", 7, 7, false, "X0X0X00X0", 7, 7},
    {"the reply moves to the next free cell", Operation::NextPlayerReply,  //
     "X0XXX0.0X", 2, 5, true, "X0XX.0X0X", 2, 7},
    {"no reply after the highest free cell", Operation::NextPlayerReply,  //
     "X0XX.0X0X", 2, 7, false, "X0XX.0X0X", 2, 7},
};

TEST(LevelOperations, OneOperationOnWork) {
  for (const LevelCase& c : LevelCases) {
    SCOPED_TRACE(c.name);
    GameEngine engine;
    GameEnginePeer peer(engine);
    // Assigning the board replaces the whole position, so the move cells have to be set after it.
    peer.Work = BoardFromText(c.before);
    peer.Work.ComputerCell = c.computerBefore;
    peer.Work.PlayerCell = c.playerBefore;
    // Seeding and filling return nothing, so their rows expect the true set here.
    bool moved = true;
    switch (c.operation) {
      case Operation::SeedLevel: peer.SeedLevel(1, 1); break;
      case Operation::FillLastCell: peer.FillLastCell(); break;
      case Operation::NextComputerMove: moved = peer.NextComputerMove(); break;
      case Operation::NextPlayerReply: moved = peer.NextPlayerReply(); break;
    }
    EXPECT_EQ(moved, c.moved);
    TPosition expected = BoardFromText(c.after);
    expected.ComputerCell = c.computerAfter;
    expected.PlayerCell = c.playerAfter;
    EXPECT_EQ(PositionText(peer.Work), c.after);
    EXPECT_EQ(peer.Work, expected);
  }
}

TEST(LevelOperations, PopLevelKeepsThePoppedLevel) {
  GameEngine engine;
  GameEnginePeer peer(engine);
  const TPosition first = BoardFromText("X........");
  const TPosition second = BoardFromText("X0X......");
  const TPosition third = BoardFromText("X0X0X....");
  peer.PushLevel(first);
  peer.PushLevel(second);
  peer.PushLevel(third);
  ASSERT_EQ(peer.Depth, 3);
  EXPECT_EQ(peer.PopLevel(), 2);
  EXPECT_EQ(peer.Depth, 2);
  // Popping lowers Depth but leaves the old top in its slot.
  EXPECT_EQ(peer.Levels[3], third);
  EXPECT_EQ(peer.Levels[2], second);
  EXPECT_EQ(peer.Levels[1], first);
}

// The search relies on a seeded level stepping through every computer move in
// increasing cell order and, for each, every reply in increasing order.
TEST(LevelOperations, StepsThroughEveryMoveAndReplyInOrder) {
  // The boards leave 9, 7, 4, 2 and 1 cells free, down to the case with no separate cell for a
  // reply.
  for (const char* board : {".........", "X...0....", "X0X.0X...", "X0XX0X.0.", "X0X0X0.X0"}) {
    SCOPED_TRACE(board);
    const TPosition start = BoardFromText(board);
    std::vector<int> free;
    for (int cell = 1; cell <= 9; ++cell) {
      if (start.Cells[cell] == EmptyCell) {
        free.push_back(cell);
      }
    }
    std::vector<std::pair<int, int>> expected;
    for (const int computer : free) {
      for (const int reply : free) {
        // With n free cells there are n * (n - 1) pairs, 72 on the empty board; a single free cell
        // pairs with itself.
        if (reply != computer || free.size() == 1) {
          expected.emplace_back(computer, reply);
        }
      }
    }

    GameEngine engine;
    GameEnginePeer peer(engine);
    peer.Work = start;
    peer.SeedLevel(1, 1);
    std::vector<std::pair<int, int>> seen;
    // The seeded level is itself the first pair, so it is recorded before any step.
    do {
      const int computer = peer.Work.ComputerCell;
      const int reply = peer.Work.PlayerCell;
      seen.emplace_back(computer, reply);
      ASSERT_LE(seen.size(), expected.size()) << "the stepping does not stop";
      // Work must hold exactly the start position and this pair.
      TPosition level = start;
      // The reply goes in first, so that the computer's mark stays when both share the last free
      // cell.
      level.Cells[reply] = PlayerMark;
      level.Cells[computer] = ComputerMark;
      ASSERT_EQ(PositionText(peer.Work), PositionText(level));
    } while (peer.NextPlayerReply() || peer.NextComputerMove());
    EXPECT_EQ(seen, expected);
  }
}

}  // namespace
