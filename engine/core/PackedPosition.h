#pragma once

// A TPosition in the form the search works on: the person's and the
// computer's marks as 9-bit masks, bit (cell - 1) for each cell. Finding
// empty cells, placing marks and testing lines become a few register
// operations, and a level goes to and from its TPosition in the search stack
// in one pass each way.

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "TPosition.h"

struct PackedPosition {
  std::int32_t PlayerCell = 0;
  std::int32_t ComputerCell = 0;
  unsigned Player = 0;    // cells holding the person's mark
  unsigned Computer = 0;  // cells holding the computer's mark

  static constexpr unsigned AllCells = 0x1FF;

  static constexpr unsigned Bit(int cell) { return 1U << (cell - 1); }

  // Cell values are only 0, 1 and 2: bit 0 of a cell byte marks the person,
  // bit 1 the computer.
  static PackedPosition From(const TPosition& p) {
    const std::uint64_t first8 = LoadFirst8(p.Cells);
    const unsigned ninth = p.Cells.bytes[8];
    return {p.PlayerCell, p.ComputerCell, Gather(first8) | (ninth & 1U) << 8,
            Gather(first8 >> 1) | (ninth >> 1 & 1U) << 8};
  }

  void StoreTo(TPosition& p) const {
    p.PlayerCell = PlayerCell;
    p.ComputerCell = ComputerCell;
    StoreFirst8(p.Cells, Spread(Player & 0xFF) | Spread(Computer & 0xFF) << 1);
    p.Cells.bytes[8] = static_cast<std::uint8_t>((Player >> 8) | (Computer >> 8) << 1);
  }

  unsigned EmptyCells() const { return ~(Player | Computer) & AllCells; }

  int Occupied() const { return MarkCount[Player | Computer]; }

  // The first empty cell from cell `from` upward. Precondition: there is one.
  int FirstEmpty(int from) const {
    const unsigned candidates = EmptyCells() >> (from - 1);
    assert(candidates != 0 && "no empty cell where one was promised");
    return from + std::countr_zero(candidates);
  }

  bool NoneEmptyAfter(int cell) const { return (EmptyCells() >> cell) == 0; }

 private:
  static constexpr std::uint64_t LowBits = 0x0101010101010101;

  // The number of cells in each set of cells (a portable build has no
  // population-count instruction to lean on).
  static constexpr std::array<std::uint8_t, 512> MarkCount = [] {
    std::array<std::uint8_t, 512> table{};
    for (unsigned cells = 0; cells <= AllCells; ++cells) {
      table[cells] = static_cast<std::uint8_t>(std::popcount(cells));
    }
    return table;
  }();

  // Bit 0 of each of eight bytes, byte i to bit i: the multiplication lands
  // every flag in the top byte without carries.
  static unsigned Gather(std::uint64_t bytes) {
    return static_cast<unsigned>(((bytes & LowBits) * 0x0102040810204080) >> 56);
  }

  // The reverse: bit i of an 8-bit set to bit 0 of byte i. Byte i keeps only
  // bit i of its copy of the set, and adding 0x7F carries any set bit to
  // bit 7 without leaving the byte.
  static std::uint64_t Spread(unsigned cells) {
    const std::uint64_t copies = (std::uint64_t{cells} * LowBits) & 0x8040201008040201;
    return ((copies + 0x7F7F7F7F7F7F7F7F) >> 7) & LowBits;
  }

  static std::uint64_t LoadFirst8(const CellBytes& cells) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, cells.bytes.data(), sizeof word);
    } else {
      for (int byte = 7; byte >= 0; --byte) {
        word = word << 8 | cells.bytes[static_cast<std::size_t>(byte)];
      }
    }
    return word;
  }

  static void StoreFirst8(CellBytes& cells, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(cells.bytes.data(), &word, sizeof word);
    } else {
      for (std::size_t byte = 0; byte < 8; ++byte) {
        cells.bytes[byte] = static_cast<std::uint8_t>(word >> (8 * byte));
      }
    }
  }
};
