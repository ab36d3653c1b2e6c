// The game as both front ends play it: which clicks count, what the status
// line says and what a screen reader is told, from new game to each end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <string_view>

#include "AllocationCounter.h"
#include "BoardFromText.h"
#include "GameFlow.h"

namespace {

class GameFlowTest : public ::testing::Test {
 protected:
  // A person-first game, or one that starts from `board` as if the computer
  // had opened it.
  void Start(std::string_view board = ".........") {
    flow.PlayerFirst();
    flow.Board = BoardFromText(board);
  }

  // Plays the cells named by the digits of `moves`; the last one's result.
  bool Play(std::string_view moves) {
    bool counted = false;
    for (char cell : moves) {
      counted = flow.PlayCell(cell - '0');
    }
    return counted;
  }

  std::string Board() const { return PositionText(flow.Board); }

  GameFlow flow;
};

struct Turns {
  const char* name;
  const char* start;  // the board the game starts from
  const char* moves;  // the person's cells, in order
  const char* board;
  const char* status;
  const char* announcement;  // of the last move; empty when it was ignored
  bool gameOver;
};

const Turns TurnCases[] = {
    {"the reply to the centre", ".........", "5", "0...X....",  //
     "COMPUTER moves after 438 combinations",
     "computer plays cell 1, COMPUTER moves after 438 combinations", false},
    {"the longest search", ".........", "8", ".0.....X.",  //
     "COMPUTER moves after 2275 combinations",
     "computer plays cell 2, COMPUTER moves after 2275 combinations", false},
    {"a taken cell is ignored", ".........", "55", "0...X....",  //
     "COMPUTER moves after 438 combinations", "", false},
    {"the computer's own cell is ignored", ".........", "51", "0...X....",  //
     "COMPUTER moves after 438 combinations", "", false},
    {"the computer completes a line", ".........", "5236", "0XX0XX00.",  //
     "computer wins", "computer plays cell 4, computer wins", true},
    {"a free cell after the computer's line is ignored", ".........", "52369", "0XX0XX00.",
     "computer wins", "", true},
    {"the person fills the board", ".........", "12769", "XX000XX0X",  //
     "no win", "no win", false},
    {"the computer fills the board", "0........", "5348", "00XXX00X0",  //
     "NO WIN", "computer plays cell 9, NO WIN", false},
    {"the person completes a line", "XX.00....", "3", "XXX00....",  //
     "you win", "you win", false},
    {"after the person's line the computer moves no more", "XX.00....", "37", "XXX00.X..",
     "you win", "you win", false},
};

void PrintTo(const Turns& turn, std::ostream* os) {
  *os << turn.name;
}

class GameFlowTurns : public GameFlowTest, public ::testing::WithParamInterface<Turns> {};

TEST_P(GameFlowTurns, ShowAndSay) {
  const Turns& turn = GetParam();
  Start(turn.start);
  const bool counted = Play(turn.moves);
  EXPECT_EQ(Board(), turn.board);
  EXPECT_EQ(flow.Status(), turn.status);
  EXPECT_EQ(flow.Announcement(), turn.announcement);
  EXPECT_EQ(counted, !std::string_view(turn.announcement).empty());
  EXPECT_EQ(flow.GameOver, turn.gameOver);
}

INSTANTIATE_TEST_SUITE_P(GameFlow, GameFlowTurns, ::testing::ValuesIn(TurnCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

TEST_F(GameFlowTest, BeforeTheFirstGameTheGridIsHiddenAndTakesNoMove) {
  EXPECT_FALSE(flow.GridShown());
  EXPECT_EQ(flow.Status(), "let's play tic tac toe");
  EXPECT_FALSE(flow.PlayCell(5));
  EXPECT_EQ(Board(), ".........");
  EXPECT_EQ(flow.Announcement(), "");
}

TEST_F(GameFlowTest, ANewGameDiscardsTheOldOne) {
  Start();
  Play("5236");
  ASSERT_TRUE(flow.GameOver);
  flow.PlayerFirst();
  EXPECT_TRUE(flow.GridShown());
  EXPECT_FALSE(flow.GameOver);
  EXPECT_EQ(Board(), ".........");
  EXPECT_EQ(flow.Status(), "let's play");
  EXPECT_EQ(flow.Announcement(), "let's play");
  EXPECT_TRUE(flow.PlayCell(5));
}

// The opening is random; over many games it takes each of cells 1 to 8, never
// cell 9, and is announced by its cell.
TEST_F(GameFlowTest, TheComputerOpensInCellsOneToEight) {
  std::set<int> openings;
  for (int game = 0; game < 500; ++game) {
    flow.ComputerFirst();
    const std::string board = Board();
    ASSERT_EQ(std::count(board.begin(), board.end(), '0'), 1) << board;
    const int cell = static_cast<int>(board.find('0')) + 1;
    openings.insert(cell);
    EXPECT_EQ(flow.Status(), "let's play");
    EXPECT_EQ(flow.Announcement(), "computer plays cell " + std::to_string(cell) + ", let's play");
  }
  EXPECT_EQ(openings, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(GameFlowTest, CellsShowAndNameTheirMarks) {
  Start();
  Play("5");
  const struct {
    int cell;
    std::string_view text;
    std::string_view name;
  } cells[] = {{1, "0", "cell 1: 0"}, {5, "X", "cell 5: X"}, {9, " ", "cell 9: empty"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(flow.CellText(c.cell), c.text);
    EXPECT_EQ(flow.CellName(c.cell), c.name);
  }
}

TEST(GameFlowKeys, DigitsOneToNineNameTheirCells) {
  const struct {
    char32_t key;
    int cell;
  } keys[] = {{U'1', 1}, {U'5', 5}, {U'9', 9}, {U'0', 0}, {U'a', 0}, {U' ', 0}, {U'\u0663', 0}};
  for (const auto& k : keys) {
    EXPECT_EQ(GameFlow::CellForKey(k.key), k.cell) << static_cast<unsigned>(k.key);
  }
}

TEST(GameFlowKeys, ArrowsStopAtTheEdges) {
  const struct {
    int from, rowStep, columnStep, to;
  } steps[] = {
      {5, 0, -1, 4}, {5, 0, 1, 6}, {5, -1, 0, 2}, {5, 1, 0, 8},  // the centre goes everywhere
      {4, 0, -1, 4}, {3, 0, 1, 3}, {2, -1, 0, 2}, {8, 1, 0, 8},  // the edges hold
      {3, 1, 0, 6},  {7, -1, 0, 4},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(GameFlow::CellBeside(s.from, s.rowStep, s.columnStep), s.to)
        << s.from << " by " << s.rowStep << "," << s.columnStep;
  }
}

// A game, longest search and longest texts included, touches no heap once
// the flow exists.
TEST_F(GameFlowTest, AWholeGameAllocatesNothing) {
  const long before = AllocationCount();
  flow.PlayerFirst();
  Play("8");
  flow.PlayerFirst();
  Play("5236");
  flow.ComputerFirst();
  Play("123456789");
  EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
