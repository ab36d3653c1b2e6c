#pragma once

// A given position on a game's board in place of the random opening: what
// the tests need to reach a position, and no front end does.

#include <string_view>

class GameFlow;

class GameFlowSetup {
 public:
  // Puts `text` (9 of ".X0") on the board of the game in progress, in place
  // of the marks played so far; the status line stays, and there is nothing
  // to announce. Returns false, changing nothing, when `text` is no board.
  static bool SetBoard(GameFlow& flow, std::string_view text);
};
