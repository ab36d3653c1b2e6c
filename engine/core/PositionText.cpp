#include "PositionText.h"

#include <array>
#include <cstdint>

std::string PositionText(const TPosition& p) {
  std::string text(9, '.');
  for (int cell = 1; cell <= 9; ++cell) {
    text[static_cast<std::size_t>(cell - 1)] = CellCharacters[p.Cells[cell]];
  }
  return text;
}

namespace {

constexpr std::uint8_t NotACell = 0x80;

// The value of each character as a cell, or NotACell.
constexpr std::array<std::uint8_t, 256> CellValue = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(NotACell);
  for (std::uint8_t value = 0; value < CellCharacters.size(); ++value) {
    table[static_cast<unsigned char>(CellCharacters[value])] = value;
  }
  return table;
}();

// Why `text`, which is not a position, is not one.
std::string WhyNotAPosition(std::string_view text) {
  if (text.size() != 9) {
    return "expected 9 characters, got " + std::to_string(text.size());
  }
  for (int cell = 1; cell <= 9; ++cell) {
    const char c = text[static_cast<std::size_t>(cell - 1)];
    if (CellValue[static_cast<unsigned char>(c)] != NotACell) {
      continue;
    }
    if (c == 'O' || c == 'o') {
      return "cell " + std::to_string(cell) +
             " is the letter O; the computer's mark is the digit 0";
    }
    // A control byte or a piece of a multi-byte letter would garble the
    // message, so such bytes are shown by their number.
    const auto byte = static_cast<unsigned char>(c);
    std::string reason = "cell " + std::to_string(cell) + " is ";
    if (byte >= 0x20 && byte < 0x7F) {
      reason.append({'\'', c, '\''});
    } else {
      reason.append("byte ").append(std::to_string(byte));
    }
    return reason.append(", not one of . X 0");
  }
  return {};  // not reached: the caller found a character that is no cell
}

}  // namespace

std::optional<TPosition> ParsePosition(std::string_view text, std::string* why) {
  // A batch of positions comes through here line by line: one table lookup
  // a cell, and no branch on the characters until a bad one turns up.
  if (text.size() == 9) {
    TPosition p;
    std::uint8_t flags = 0;
    for (int cell = 1; cell <= 9; ++cell) {
      const std::uint8_t value = CellValue[static_cast<unsigned char>(text[cell - 1])];
      p.Cells[cell] = value;
      flags |= value;
    }
    if ((flags & NotACell) == 0) {
      return p;
    }
  }
  if (why != nullptr) {
    *why = WhyNotAPosition(text);
  }
  return std::nullopt;
}
