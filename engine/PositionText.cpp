/*
 * Converts boards to 9-character text and back, with cell n at index n - 1 in both directions.
 * Parsing checks the length, then each character, and stops at the first that does not fit. It
 * judges characters only, so a board with uneven marks or a finished line is accepted.
 */
#include "PositionText.h"

std::string PositionText(const TPosition& p) {
  std::string text(9, '.');
  for (int cell = 1; cell <= 9; ++cell) {
    const std::uint8_t value = p.Cells[cell];
    text[static_cast<std::size_t>(cell - 1)] = value == PlayerMark     ? 'X'
                                               : value == ComputerMark ? '0'
                                                                       : '.';
  }
  return text;
}

std::optional<TPosition> ParsePosition(std::string_view text, std::string* why) {
  // Every rejection goes through here, so `why` is written only on failure and may be null when
  // the reason is not wanted.
  auto fail = [why](std::string reason) -> std::optional<TPosition> {
    if (why != nullptr) {
      *why = std::move(reason);
    }
    return std::nullopt;
  };
  if (text.size() != 9) {
    return fail("expected 9 characters, got " + std::to_string(text.size()));
  }
  TPosition p;
  for (int cell = 1; cell <= 9; ++cell) {
    const char c = text[static_cast<std::size_t>(cell - 1)];
    switch (c) {
      case '.': p.Cells[cell] = EmptyCell; break;
      case 'X': p.Cells[cell] = PlayerMark; break;
      case '0': p.Cells[cell] = ComputerMark; break;
      case 'O':
      case 'o':
        return fail("cell " + std::to_string(cell) +
                    " is the letter O; the computer's mark is the digit 0");
      default: {
        // A control byte or a piece of a multi-byte letter would garble the
        // message, so such bytes are shown by their number.
        const auto byte = static_cast<unsigned char>(c);
        std::string reason = "cell " + std::to_string(cell) + " is ";
        // The unsigned value keeps high bytes positive: 0xC3 is reported as byte 195, not -61.
        if (byte >= 0x20 && byte < 0x7F) {
          reason.append({'\'', c, '\''});
        } else {
          reason.append("byte ").append(std::to_string(byte));
        }
        return fail(reason.append(", not one of . X 0"));
      }
    }
  }
  return p;
}
