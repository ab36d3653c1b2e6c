#pragma once

// The eight lines of three, by cell number (1 to 9 in reading order), written
// out for the tests independently of the engine's own table, and the rule
// they make on boards written as text ('.' empty, 'X' the person, '0' the
// computer).

#include <algorithm>
#include <array>
#include <string_view>

inline constexpr std::array<std::array<int, 3>, 8> AllLines{{
    {1, 2, 3},
    {4, 5, 6},
    {7, 8, 9},
    {1, 4, 7},
    {2, 5, 8},
    {3, 6, 9},
    {1, 5, 9},
    {3, 5, 7},
}};

// Whether `mark` fills a whole line of `board`, 9 characters in reading order.
inline bool HasLine(std::string_view board, char mark) {
  return std::ranges::any_of(AllLines, [&](const auto& line) {
    return std::ranges::all_of(
        line, [&](int cell) { return board[static_cast<std::size_t>(cell - 1)] == mark; });
  });
}
