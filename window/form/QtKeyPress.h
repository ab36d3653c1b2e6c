#pragma once

#include <QKeyEvent>

#include "GameFlow.h"

// Qt's key event as the game's face takes it: the character typed (or the
// game's code for Return and the arrows), the modifiers Qt reported, and
// whether it is an auto-repeat. Where the focus was is the window's to add.
// It says what happened and decides nothing: which keys count is the game's.
KeyPress QtKeyPress(const QKeyEvent& event);
