#pragma once

// Every position on which the computer is asked to move in some game.
//
// Games start either with the person on the empty board or with the
// computer's opening in any cell it may open in (GameEngine::OpeningCells).
// The person then tries every free cell; after each person move that neither
// completes a line nor fills the board, the computer is asked and plays its
// answer, until a line, a full board or no answer ends the game.

#include <map>
#include <string>

#include "GameEngine.h"

// The positions, keyed and so ordered by their text, each with the computer's
// answer. Overwrites the engine's board and search state.
std::map<std::string, ComputerAnswer> SweepGames(GameEngine& engine);
