#pragma once

// The computer's answer to a position, found exactly as the game finds it.

#include "GameEngine.h"
#include "TPosition.h"

struct ComputerAnswer {
  int Cell = GameEngine::NoAcceptableMove;  // the cell the computer plays, or none
  bool FirstPass = false;                   // found by the first pass, the one for wins only
  int Combinations = 0;  // steps of the pass that gave Cell; the second pass's when none did
  int Steps = 0;         // steps of both passes together, for the benchmarks
};

// Runs the first pass on `position` and, when it finds no move, the second.
// Precondition: the computer is to move, so the position has no line and a
// free cell. Overwrites the engine's board and search state.
ComputerAnswer AskComputer(GameEngine& engine, const TPosition& position);
