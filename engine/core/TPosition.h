#pragma once

#include <array>
#include <cassert>
#include <cstdint>

// Cell values. Cells are numbered 1 to 9 in reading order:
//   1 2 3
//   4 5 6
//   7 8 9
inline constexpr std::uint8_t EmptyCell = 0;
inline constexpr std::uint8_t PlayerMark = 1;    // shown "X"
inline constexpr std::uint8_t ComputerMark = 2;  // shown "0"

// Each cell value's character, indexed by the value: the marks as the board
// shows them, and '.' for an empty cell in boards written as text (the board
// shows it blank).
inline constexpr std::array<char, 3> CellCharacters{'.', 'X', '0'};

// Nine cell bytes addressed by cell number, so that code and comments can
// use the numbers the person sees on the board.
struct CellBytes {
  std::array<std::uint8_t, 9> bytes{};

  // Precondition: 1 <= cell <= 9.
  constexpr std::uint8_t& operator[](int cell) {
    assert(cell >= 1 && cell <= 9);
    return bytes[static_cast<std::size_t>(cell - 1)];
  }
  constexpr std::uint8_t operator[](int cell) const {
    assert(cell >= 1 && cell <= 9);
    return bytes[static_cast<std::size_t>(cell - 1)];
  }
  friend constexpr bool operator==(const CellBytes&, const CellBytes&) = default;
};

// A position: the board on screen, the search's scratch position and every
// search level share this plain value type, copied whole on assignment.
// In a search level, ComputerCell is the computer's move of that level and
// PlayerCell the person's reply; on the board nothing reads them.
struct TPosition {
  std::int32_t PlayerCell = 0;
  std::int32_t ComputerCell = 0;
  CellBytes Cells;

  friend constexpr bool operator==(const TPosition&, const TPosition&) = default;
};
