#include <gtest/gtest.h>

#include <array>
#include <string>

#include "BoardFromText.h"
#include "GameEngine.h"
#include "PositionText.h"

namespace {

// The computer opens in any of the cells 1 to 8, about equally often, and
// never in cell 9. One engine plays every game: a new engine's generator
// starts from the library's default seed, so the draws are the same in every
// run, and the board is cleared by hand because a new game would reseed it
// from the clock.
TEST(Opening, EveryCellButTheLast) {
  constexpr int kGames = 8000;
  GameEngine engine;
  std::array<int, 9> opened{};  // by cell, 1 to 9 at index 0 to 8
  for (int game = 0; game < kGames; ++game) {
    engine.Board = BoardFromText(".........");
    engine.RandomOpening();
    const std::string board = PositionText(engine.Board);
    const auto cell = board.find('0');
    ASSERT_NE(cell, std::string::npos) << "game " << game << ": no opening";
    ASSERT_EQ(board, std::string(cell, '.') + '0' + std::string(8 - cell, '.')) << "game " << game;
    ++opened.at(cell);
  }
  // Each of the eight cells expects a thousand; the bounds lie five standard
  // deviations out, should the seed ever change.
  for (int cell = 1; cell <= 8; ++cell) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    EXPECT_GT(opened.at(cell - 1), 850);
    EXPECT_LT(opened.at(cell - 1), 1150);
  }
  EXPECT_EQ(opened.at(8), 0) << "the computer opened in cell 9";
}

}  // namespace
