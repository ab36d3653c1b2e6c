#pragma once

// The eight lines of three, by cell number (1 to 9 in reading order), written
// out for the tests independently of the engine's own table.

#include <array>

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
