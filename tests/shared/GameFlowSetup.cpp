#include "GameFlowSetup.h"

#include "GameEngine.h"
#include "GameFlow.h"
#include "PositionText.h"

bool GameFlowSetup::SetBoard(GameFlow& flow, std::string_view text) {
  const auto position = ParsePosition(text);
  if (!position) {
    return false;
  }
  GameEngine& engine = *flow.engine;
  engine.Board = *position;
  flow.announcement.clear();
  // A board with the computer's line is a finished game, as if it had been
  // played to there.
  engine.GameOver = engine.ComputerWins(engine.Board);
  return true;
}
