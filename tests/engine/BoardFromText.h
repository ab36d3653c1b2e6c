#pragma once

// Boards in the tests are written as 9 characters in reading order:
// '.' empty, 'X' the person, '0' the computer.

#include <stdexcept>
#include <string>
#include <string_view>

#include "PositionText.h"
#include "TPosition.h"

// Throws on a malformed board, so that a typo in a table fails its test.
inline TPosition BoardFromText(std::string_view text) {
  std::string why;
  if (const auto position = ParsePosition(text, &why)) {
    return *position;
  }
  throw std::invalid_argument("bad board '" + std::string(text) + "': " + why);
}
