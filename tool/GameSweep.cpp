/*
 * Walks the games depth first, one person move and one computer answer per level, gathering
 * positions from all starting boards in one shared map. A position already in the map ends its
 * branch, so move orders that meet are followed once.
 */
#include "GameSweep.h"

#include "PositionText.h"

namespace {

using Sweep = std::map<std::string, ComputerAnswer>;

// `position` has the person to move.
void FollowPersonMoves(GameEngine& engine, const TPosition& position, Sweep& sweep) {
  for (int cell = 1; cell <= 9; ++cell) {
    if (position.Cells[cell] != EmptyCell) {
      continue;
    }
    TPosition asked = position;
    asked.Cells[cell] = PlayerMark;
    if (engine.PlayerWins(asked) || engine.BoardFull(asked)) {
      continue;
    }
    // Cells 1, 5, 9 and 9, 5, 1 give the same text, so the second finds the entry taken.
    const auto [entry, fresh] = sweep.try_emplace(PositionText(asked));
    if (!fresh) {
      continue;  // the games from here were followed when it was first met
    }
    entry->second = engine.Answer(asked);
    const int reply = entry->second.Cell;
    // The entry stays in the sweep although the game ends here.
    if (reply == GameEngine::NoAcceptableMove) {
      continue;
    }
    TPosition next = asked;
    next.Cells[reply] = ComputerMark;
    if (engine.ComputerWins(next) || engine.BoardFull(next)) {
      continue;
    }
    FollowPersonMoves(engine, next, sweep);
  }
}

}  // namespace

std::map<std::string, ComputerAnswer> SweepGames(GameEngine& engine) {
  Sweep sweep;
  FollowPersonMoves(engine, TPosition{}, sweep);
  for (int opening = 1; opening <= GameEngine::OpeningCells; ++opening) {
    TPosition position;
    position.Cells[opening] = ComputerMark;
    FollowPersonMoves(engine, position, sweep);
  }
  return sweep;
}
