#pragma once

// The game without its window.
//
// The engine owns the position on the board, the rules (lines of three, a
// full board) and the computer's search, all as plain fields so that the
// window class can take them over as its own members. It knows nothing of
// widgets: the window owns the labels, buttons and menu, turns clicks into
// engine calls and copies the results into captions.
//
// Nothing here allocates: positions are copied by value and the search stack
// is a fixed array.

#include <array>
#include <cstdint>
#include <random>

#include "PackedPosition.h"
#include "TPosition.h"

// What a turn of the computer came to, for the window to show.
enum class TurnOutcome {
  PlayerLine,      // the person's move completed a line
  PlayerFilled,    // the person's move filled the board without a line
  Moved,           // the computer replied and the game goes on
  ComputerLine,    // the computer's reply completed its line
  ComputerFilled,  // the computer's reply filled the board without a line
  NoMove,          // neither pass found a move; the board is left as it was
};

class GameEngine {
 public:
  // Game state, in the order the window class declares it.
  TPosition Board;
  TPosition Work;                    // scratch position of the search
  std::array<TPosition, 11> Levels;  // level d at index d; index 0 unused
  bool GameOver = false;             // the computer has completed a line
  bool WinOnly = false;              // true during the first pass
  std::int32_t Combinations = 0;     // SearchStep calls in the current pass
  std::int32_t Move = -1;            // the cell chosen by the search, or -1
  std::int32_t Depth = 0;            // index of the top level; 0 when empty
  std::int32_t Occupied = 0;         // left by the latest BoardFull

  // Rule tests. They never change p.
  bool PlayerWins(TPosition p) const;
  bool ComputerWins(TPosition p) const;
  bool BoardFull(TPosition p);  // also leaves the count of marks in Occupied

  // The search stack and the stepping of candidates on Work.
  void PushLevel(TPosition p);
  int PopLevel();
  void SeedLevel(int pos, int off);  // Work must not be full
  void FillLastCell();               // Work must have exactly one empty cell
  bool NextComputerMove();
  bool NextPlayerReply();

  // The search: a whole pass from Board, and one step of it. A step returns
  // GoOn, NoAcceptableMove or the chosen cell.
  static constexpr int GoOn = 10;
  static constexpr int NoAcceptableMove = -1;
  int SearchPass(bool winOnly);
  int SearchStep(TPosition r);
  int Refute(TPosition L);
  int Accept(TPosition L);

  // The game on Board.
  // Empties the board and reseeds the random generator: from the clock, so
  // that every game opens afresh, or from `seed`.
  void ResetGame();
  void ResetGame(std::minstd_rand::result_type seed);
  void RandomOpening();         // the computer opens in a random cell 1 to 8
  bool PlacePlayerMark(int i);  // false when cell i is taken
  // The computer's turn after a move of the person: first the rule tests on
  // the person's move, then both passes of the search and the reply.
  TurnOutcome ComputerTurn();

 private:
  // The search's own steps, on levels held in registers; the public ones
  // above take and give TPosition.
  int Step(const PackedPosition& L);
  int Refute(PackedPosition L);
  int Accept(PackedPosition L);
  void PushLevel(const PackedPosition& w);

  std::minstd_rand Random;
};
