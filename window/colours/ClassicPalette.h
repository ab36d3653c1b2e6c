#pragma once

#include <QPalette>

// The window's colours, taken by role from a palette (the application's,
// which follows the desktop's colour scheme): the button face for the
// window, the button shadow for the cells with bright text on it, and the
// palette's own text and selection colours. Where a role would be hard to
// read, its nearest legible shade takes its place: text stands at least
// 4.5 to 1 against its background and a cell's face 3 to 1 against the
// window. The palettes returned set only the roles they change, so that a
// widget given one keeps the rest from where it would anyway.
namespace ClassicPalette {

// For the window, its controls and its menus.
QPalette ForWindow(const QPalette& from);

// For each of the nine cells.
QPalette ForCells(const QPalette& from);

}  // namespace ClassicPalette
