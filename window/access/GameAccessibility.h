#pragma once

// What assistive technology is told about the game's own widgets, beyond
// what Qt tells of any widget: the board is a named table of three rows and
// three columns, each of its places holding a cell's push button, with a
// Press action that clicks it; the status line is the window's status bar,
// and the announcer is a notification.
//
// Installs the interfaces once per process. Call it after the QApplication
// exists (Qt ignores a factory installed before) and before the widgets are
// first seen by assistive technology, since Qt keeps the interface it made
// first for each widget.
void InstallGameAccessibility();
