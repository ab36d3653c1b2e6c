#pragma once

// Positions as 9 characters in reading order: '.' empty, 'X' the person,
// '0' (the digit zero, as the board shows it) the computer. Used by the
// engine tool and by the tests to write boards as text.

#include <optional>
#include <string>
#include <string_view>

#include "TPosition.h"

std::string PositionText(const TPosition& p);

// The cells of `text`, or nothing when it is not 9 of ".X0"; then `why`, if
// given, receives a short reason for the person who typed it.
std::optional<TPosition> ParsePosition(std::string_view text, std::string* why = nullptr);
