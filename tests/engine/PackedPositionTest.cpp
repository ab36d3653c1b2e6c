// The search's register form of a position must say exactly what the cell
// bytes say, for every board, or the search judges the wrong position.

#include <gtest/gtest.h>

#include "PackedPosition.h"
#include "PositionText.h"

namespace {

TEST(PackedPosition, EveryBoardRoundTripsAndItsMasksMatchItsCells) {
  for (int code = 0; code < 19683; ++code) {  // 3^9 boards, cell 1 the lowest digit
    TPosition board;
    board.PlayerCell = code % 9 + 1;
    board.ComputerCell = code % 7 + 1;
    int rest = code;
    for (int cell = 1; cell <= 9; ++cell, rest /= 3) {
      board.Cells[cell] = static_cast<std::uint8_t>(rest % 3);
    }
    const PackedPosition packed = PackedPosition::From(board);
    int occupied = 0;
    for (int cell = 1; cell <= 9; ++cell) {
      const unsigned bit = PackedPosition::Bit(cell);
      ASSERT_EQ((packed.Player & bit) != 0, board.Cells[cell] == PlayerMark) << PositionText(board);
      ASSERT_EQ((packed.Computer & bit) != 0, board.Cells[cell] == ComputerMark)
          << PositionText(board);
      occupied += board.Cells[cell] != EmptyCell ? 1 : 0;
    }
    ASSERT_EQ(packed.Occupied(), occupied) << PositionText(board);

    TPosition back;
    packed.StoreTo(back);
    ASSERT_EQ(back, board) << PositionText(board);
  }
}

}  // namespace
