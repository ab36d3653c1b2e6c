// The search checked against a plain game-tree evaluation on every position
// the computer meets in play.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "BoardFromText.h"
#include "BoardLines.h"
#include "GameEngine.h"
#include "GameEnginePeer.h"
#include "GameSweep.h"

namespace {

// Boards here are the 9-character texts; cell i is the character at i - 1.

bool IsFull(const std::string& board) {
  return board.find('.') == std::string::npos;
}

std::string With(std::string board, int cell, char mark) {
  board[static_cast<std::size_t>(cell - 1)] = mark;
  return board;
}

enum class Goal { Win, NotLose };

int LowestCellFor(const std::string& board, Goal goal);

// The computer has just moved: does it reach the goal whatever the person
// does? A line ends the game for whoever completes it first.
bool ComputerHolds(const std::string& board, Goal goal) {
  if (HasLine(board, '0')) {
    return true;
  }
  if (IsFull(board)) {
    return goal == Goal::NotLose;
  }
  for (int reply = 1; reply <= 9; ++reply) {
    if (board[static_cast<std::size_t>(reply - 1)] != '.') {
      continue;
    }
    const std::string after = With(board, reply, 'X');
    if (HasLine(after, 'X')) {
      return false;
    }
    if (IsFull(after) ? goal == Goal::Win : LowestCellFor(after, goal) == -1) {
      return false;
    }
  }
  return true;
}

// The lowest cell after which the computer reaches the goal, or -1.
int LowestCellFor(const std::string& board, Goal goal) {
  for (int cell = 1; cell <= 9; ++cell) {
    if (board[static_cast<std::size_t>(cell - 1)] == '.' &&
        ComputerHolds(With(board, cell, '0'), goal)) {
      return cell;
    }
  }
  return -1;
}

struct Passes {
  int firstCell;
  int firstCount;
  int secondCell;
  int secondCount;
};

// Plays every game on from `board`, the person to move, collecting each
// position the computer is asked on with both passes' results there.
void PlayOn(GameEngine& engine, const std::string& board, std::map<std::string, Passes>& asked) {
  for (int cell = 1; cell <= 9; ++cell) {
    if (board[static_cast<std::size_t>(cell - 1)] != '.') {
      continue;
    }
    const std::string after = With(board, cell, 'X');
    ASSERT_FALSE(HasLine(after, 'X')) << "the person completes a line from " << board;
    if (IsFull(after) || asked.contains(after)) {
      continue;
    }
    engine.Board = BoardFromText(after);
    GameEnginePeer peer(engine);
    Passes passes{};
    passes.firstCell = peer.SearchPass(true);
    passes.firstCount = engine.Combinations;
    passes.secondCell = peer.SearchPass(false);
    passes.secondCount = engine.Combinations;
    asked[after] = passes;
    const int reply = passes.firstCell != -1 ? passes.firstCell : passes.secondCell;
    ASSERT_NE(reply, -1) << "no move on " << after;
    const std::string next = With(after, reply, '0');
    if (!HasLine(next, '0') && !IsFull(next)) {
      PlayOn(engine, next, asked);
    }
  }
}

std::map<std::string, Passes> PositionsInPlay() {
  GameEngine engine;
  std::map<std::string, Passes> asked;
  PlayOn(engine, ".........", asked);
  for (int opening = 1; opening <= 8; ++opening) {
    PlayOn(engine, With(".........", opening, '0'), asked);
  }
  return asked;
}

TEST(GameTree, PassesFindTheLowestCellThatWinsOrHolds) {
  const std::map<std::string, Passes> asked = PositionsInPlay();
  ASSERT_FALSE(HasFailure());
  int largest = 0;
  for (const auto& [board, passes] : asked) {
    SCOPED_TRACE(board);
    EXPECT_EQ(passes.firstCell, LowestCellFor(board, Goal::Win));
    EXPECT_EQ(passes.secondCell, LowestCellFor(board, Goal::NotLose));
    largest = std::max({largest, passes.firstCount, passes.secondCount});
  }
  EXPECT_EQ(largest, 2275);
}

// The tool's sweep must meet the same positions as the games played above,
// with the answers the passes give there.
TEST(GameTree, SweepAnswersEveryPositionInPlay) {
  const std::map<std::string, Passes> asked = PositionsInPlay();
  GameEngine engine;
  const std::map<std::string, ComputerAnswer> sweep = SweepGames(engine);
  EXPECT_EQ(sweep.size(), asked.size());
  for (const auto& [board, passes] : asked) {
    SCOPED_TRACE(board);
    const auto entry = sweep.find(board);
    ASSERT_NE(entry, sweep.end());
    const ComputerAnswer& answer = entry->second;
    const bool first = passes.firstCell != -1;
    EXPECT_EQ(answer.FirstPass, first);
    EXPECT_EQ(answer.Cell, first ? passes.firstCell : passes.secondCell);
    EXPECT_EQ(answer.Combinations, first ? passes.firstCount : passes.secondCount);
    EXPECT_EQ(answer.Steps, first ? passes.firstCount : passes.firstCount + passes.secondCount);
  }
}

}  // namespace
