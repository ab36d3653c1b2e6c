#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "BoardFromText.h"
#include "GameEngine.h"
#include "GameEnginePeer.h"
#include "Openings.h"

namespace {

// The computer's answer as the game reports it; pass is 1 or 2.
struct Reply {
  int cell;
  int combinations;
  int pass;
  friend bool operator==(const Reply&, const Reply&) = default;
};

void PrintTo(const Reply& r, std::ostream* os) {
  *os << r.cell << '/' << r.combinations << '/' << r.pass;
}

// Checks the engine's answer and the game's own turn, which must agree with
// it and play the cell.
void ExpectReply(const std::string& board, Reply expected) {
  SCOPED_TRACE(board);
  const TPosition position = BoardFromText(board);
  GameEngine engine;
  const ComputerAnswer answer = engine.Answer(position);
  EXPECT_EQ((Reply{answer.Cell, answer.Combinations, answer.FirstPass ? 1 : 2}), expected);

  GameEngine game;
  game.Board = position;
  game.ComputerTurn();
  EXPECT_EQ((Reply{game.Move, game.Combinations, GameEnginePeer(game).WinOnly ? 1 : 2}), expected);
  TPosition played = position;
  played.Cells[expected.cell] = ComputerMark;
  EXPECT_EQ(PositionText(game.Board), PositionText(played));
}

std::string BoardWith(std::initializer_list<std::pair<int, char>> marks) {
  std::string text(9, '.');
  for (const auto& [cell, mark] : marks) {
    text[static_cast<std::size_t>(cell - 1)] = mark;
  }
  return text;
}

// No first move of the person loses by force, so every reply comes from the
// second pass.
TEST(WorkedResults, PersonOpens) {
  const std::vector<Opening> openings = ReadOpenings();
  ASSERT_EQ(openings.size(), 9U);
  for (const Opening& opening : openings) {
    ExpectReply(BoardWith({{opening.cell, 'X'}}), {opening.reply, opening.combinations, 2});
  }
}

struct LaterCase {
  const char* name;
  const char* board;
  Reply reply;
};

constexpr LaterCase LaterCases[] = {
    {"person 1,2; computer 5", "XX..0....", {3, 36, 2}},
    {"person 1,9; computer 5", "X...0...X", {2, 73, 2}},
    {"computer 1; person 5", "0...X....", {2, 138, 2}},
    {"computer 1; person 9", "0.......X", {3, 220, 1}},
    {"person 6,7,8; computer 5,9: the computer completes 1-5-9", "....0XXX0", {1, 6, 1}},
    // 6 would win at once, but the first pass takes the lowest winning cell.
    {"computer 3,4,9; person 5,7,8: no preference for quick wins", "..00X.XX0", {2, 5, 1}},
    // 1 completes 1-2-3; the person's reply 9 completes 7-8-9 on the same level.
    {"a level with both lines is the computer's", ".00X0XXX.", {1, 1, 1}},
};

TEST(WorkedResults, LaterInAGame) {
  for (const LaterCase& c : LaterCases) {
    SCOPED_TRACE(c.name);
    ExpectReply(c.board, c.reply);
  }
}

// A full board without a line is no win, so only the second pass takes it.
TEST(WorkedResults, LastFreeCellWithoutALine) {
  GameEngine engine;
  GameEnginePeer peer(engine);
  engine.Board = BoardFromText("X0XX000X.");
  EXPECT_EQ(peer.SearchPass(true), GameEngine::NoAcceptableMove);
  EXPECT_EQ(engine.Combinations, 1);
  EXPECT_EQ(peer.SearchPass(false), 9);
  EXPECT_EQ(engine.Combinations, 1);
  // The answer counts the steps of both passes together for the benchmarks.
  const ComputerAnswer answer = engine.Answer(engine.Board);
  EXPECT_EQ(answer.Cell, 9);
  EXPECT_EQ(answer.Combinations, 1);
  EXPECT_EQ(answer.Steps, 2);
}

// Row: the computer's opening cell; column: the person's reply. The person
// cannot reply in the computer's cell.
constexpr Reply Taken{};
// One row per opening, to read like the grid it is.
// clang-format off
constexpr std::array<std::array<Reply, 9>, 8> ComputerOpens{{
    {{Taken, {4, 309, 1}, {4, 292, 1}, {2, 142, 1}, {2, 138, 2}, {3, 214, 1}, {2, 140, 1}, {3, 232, 1}, {3, 220, 1}}},
    {{{4, 339, 2}, Taken, {5, 689, 2}, {1, 142, 1}, {1, 138, 2}, {3, 201, 1}, {1, 140, 1}, {1, 200, 2}, {3, 183, 1}}},
    {{{6, 593, 1}, {5, 444, 1}, Taken, {1, 136, 1}, {1, 155, 2}, {1, 150, 1}, {1, 244, 1}, {1, 139, 1}, {1, 175, 1}}},
    {{{2, 303, 2}, {1, 224, 1}, {1, 230, 1}, Taken, {1, 163, 2}, {1, 172, 2}, {3, 859, 2}, {5, 659, 1}, {7, 854, 1}}},
    {{{2, 182, 2}, {1, 243, 1}, {1, 302, 2}, {1, 168, 1}, Taken, {1, 251, 1}, {1, 346, 2}, {1, 382, 1}, {1, 335, 2}}},
    {{{3, 480, 1}, {3, 626, 1}, {1, 204, 2}, {1, 127, 2}, {1, 177, 2}, Taken, {9, 1241, 1}, {5, 1041, 1}, {1, 365, 2}}},
    {{{3, 493, 1}, {1, 148, 1}, {1, 271, 1}, {5, 791, 1}, {1, 153, 2}, {1, 164, 1}, Taken, {1, 150, 1}, {1, 139, 1}}},
    {{{7, 862, 1}, {1, 131, 2}, {9, 1173, 1}, {5, 812, 1}, {1, 195, 2}, {5, 1031, 1}, {1, 141, 2}, Taken, {1, 189, 2}}},
}};
// clang-format on

TEST(WorkedResults, ComputerOpens) {
  for (int opening = 1; opening <= 8; ++opening) {
    for (int reply = 1; reply <= 9; ++reply) {
      if (reply != opening) {
        ExpectReply(BoardWith({{opening, '0'}, {reply, 'X'}}),
                    ComputerOpens[static_cast<std::size_t>(opening - 1)]
                                 [static_cast<std::size_t>(reply - 1)]);
      }
    }
  }
}

}  // namespace
