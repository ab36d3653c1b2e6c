#pragma once

// Positions as 9 characters in reading order, each cell's CellCharacters:
// '.' empty, 'X' the person, '0' (the digit zero, as the board shows it) the
// computer. The engine tool takes and writes them so, and the tests
// set boards so.

#include <optional>
#include <string>
#include <string_view>

#include "TPosition.h"

std::string PositionText(const TPosition& p);

// The cells of `text`, or nothing when it is not 9 of ".X0"; then `why`, if
// given, receives a short reason for the person who typed it.
std::optional<TPosition> ParsePosition(std::string_view text, std::string* why = nullptr);
