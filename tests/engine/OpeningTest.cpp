#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "BoardFromText.h"
#include "GameEngine.h"
#include "PositionText.h"

namespace {

// The cell (1 to 9) of the computer's opening on `engine`'s board, or 0 when
// the board holds anything but that one mark.
int OpenedCell(const GameEngine& engine) {
  const std::string board = PositionText(engine.Board);
  const auto cell = board.find('0');
  if (cell == std::string::npos ||
      board != std::string(cell, '.') + '0' + std::string(8 - cell, '.')) {
    return 0;
  }
  return static_cast<int>(cell) + 1;
}

// The computer opens in any of the cells 1 to 8, about equally often, never
// in cell 9, and says which cell it took. One engine plays every game: a new engine's generator
// starts from the library's default seed, so the draws are the same in every
// run, and the board is cleared by hand because a new game would reseed it
// from the clock.
TEST(Opening, EveryCellButTheLast) {
  constexpr int games = 8000;
  GameEngine engine;
  std::array<int, 10> opened{};  // by cell, 1 to 9
  for (int game = 0; game < games; ++game) {
    engine.Board = BoardFromText(".........");
    const int said = engine.RandomOpening();
    const int cell = OpenedCell(engine);
    ASSERT_NE(cell, 0) << "game " << game << ": " << PositionText(engine.Board);
    ASSERT_EQ(said, cell) << "game " << game;
    ++opened.at(cell);
  }
  // Each of the eight cells expects a thousand; the bounds lie five standard
  // deviations out, should the seed ever change.
  for (int cell = 1; cell <= 8; ++cell) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    EXPECT_GT(opened.at(cell), 850);
    EXPECT_LT(opened.at(cell), 1150);
  }
  EXPECT_EQ(opened.at(9), 0) << "the computer opened in cell 9";
}

// A new game reseeds the generator from the clock, so each game opens with
// the first draw from whatever seed the clock gave. Games started in a quick
// run get seeds next to each other, and neighbouring seeds draw alike: over a
// run of a million neighbouring seeds, which a clock counting nanoseconds
// gives in a millisecond, every game opens in one of cells 1 to 8 and each of
// those cells takes its share.
TEST(Opening, EverySeedOfTheClockOpensInCellsOneToEight) {
  constexpr std::uint32_t seeds = 1 << 20;
  GameEngine engine;
  std::array<std::uint32_t, 10> opened{};  // by cell, 1 to 9
  for (std::uint32_t seed = 0; seed < seeds; ++seed) {
    engine.Board = BoardFromText("X0X......");  // left from a game before
    engine.ResetGame(seed);
    engine.RandomOpening();
    const int cell = OpenedCell(engine);
    ASSERT_NE(cell, 0) << "seed " << seed << ": " << PositionText(engine.Board);
    ++opened.at(cell);
  }
  // Each cell expects an eighth of the seeds.
  for (int cell = 1; cell <= 8; ++cell) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    EXPECT_GT(opened.at(cell), seeds / 10);
  }
  EXPECT_EQ(opened.at(9), 0u) << "the computer opened in cell 9";
}

}  // namespace
