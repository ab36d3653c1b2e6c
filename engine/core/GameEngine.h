#pragma once

// The engine behind the game's face (GameFlow): the position on the board,
// the rules (lines of three, a full board), the computer's random opening and
// its search. The face and the engine tool hold it; the front ends hold only
// the face. The game's state is open as plain fields; the search's scratch
// and its single steps are private, and the engine's tests reach them
// through GameEnginePeer (tests/shared), which no program links.
//
// Nothing here allocates: positions are copied by value and the search stack
// is a fixed array.

#include <array>
#include <cstdint>
#include <random>

#include "PackedPosition.h"
#include "TPosition.h"

// What a turn of the computer came to, for the face to show and say.
enum class TurnOutcome {
  PlayerLine,      // the person's move completed a line
  PlayerFilled,    // the person's move filled the board without a line
  Moved,           // the computer replied and the game goes on
  ComputerLine,    // the computer's reply completed its line
  ComputerFilled,  // the computer's reply filled the board without a line
  NoMove,          // neither pass found a move; the board is left as it was
                   // (never in play: only on a board set up where the
                   // person wins whatever the computer does)
};

// The computer's answer to a position: which pass found it, and how long
// each took.
struct ComputerAnswer {
  int Cell = -1;           // the cell the computer plays; GameEngine::NoAcceptableMove for none
  bool FirstPass = false;  // found by the first pass, the one for wins only
  int Combinations = 0;    // steps of the pass that gave Cell; the second pass's when none did
  int Steps = 0;           // steps of both passes together: the whole cost, for the benchmarks
};

class GameEngine {
 public:
  // The computer opens in one of cells 1 to OpeningCells: never in cell 9.
  static constexpr int OpeningCells = 8;

  // Game state.
  TPosition Board;
  bool GameOver = false;          // the computer has completed a line
  std::int32_t Combinations = 0;  // search steps in the latest pass
  std::int32_t Move = -1;         // the cell chosen by the search, or -1

  // Rule tests. They never change p.
  bool PlayerWins(TPosition p) const;
  bool ComputerWins(TPosition p) const;
  bool BoardFull(TPosition p);  // also leaves the count of marks in Occupied

  // What a pass returns when the computer has no move that wins (first
  // pass) or holds (second pass).
  static constexpr int NoAcceptableMove = -1;

  // The computer's answer to `position`, put on Board: the first pass and,
  // when it finds no move, the second. Leaves Move unchanged and the Board
  // as given. Precondition: the computer is to move, so the position has no
  // line and a free cell.
  ComputerAnswer Answer(const TPosition& position);

  // The game on Board.
  // Empties the board and reseeds the random generator: from the clock, so
  // that every game opens afresh, or from `seed`.
  void ResetGame();
  void ResetGame(std::minstd_rand::result_type seed);
  int RandomOpening();          // the computer opens in a random cell 1 to OpeningCells: that cell
  bool PlacePlayerMark(int i);  // false when cell i is taken
  // The computer's turn after a move of the person: first the rule tests on
  // the person's move, then the Answer and the reply.
  TurnOutcome ComputerTurn();

 private:
  // The engine's tests set up and inspect the scratch and single steps.
  friend class GameEnginePeer;

  // The search's scratch.
  TPosition Work;                    // scratch position of the search
  std::array<TPosition, 11> Levels;  // level d at index d; index 0 unused
  bool WinOnly = false;              // true during the first pass
  std::int32_t Depth = 0;            // index of the top level; 0 when empty
  std::int32_t Occupied = 0;         // left by the latest BoardFull

  // The search stack and the stepping of candidates on Work.
  void PushLevel(TPosition p);
  int PopLevel();
  void SeedLevel(int pos, int off);  // Work must not be full
  void FillLastCell();               // Work must have exactly one empty cell
  bool NextComputerMove();
  bool NextPlayerReply();

  // The search: a whole pass from Board, and one step of it on the top level
  // with the step's two verdicts (Refute: the person's reply there wins;
  // Accept: the computer's move there holds). A step and a verdict return
  // GoOn, NoAcceptableMove or the chosen cell.
  static constexpr int GoOn = 10;
  int SearchPass(bool winOnly);
  int SearchStep(TPosition r);
  int Refute(TPosition L);
  int Accept(TPosition L);

  // What a pass runs: the same steps on levels held packed in registers.
  // Going through TPosition at every step makes a step take about twice as
  // long; the TPosition ones above run these, for the tests' sake.
  int Step(const PackedPosition& L);
  int Refute(PackedPosition L);
  int Accept(PackedPosition L);
  void PushLevel(const PackedPosition& w);

  std::minstd_rand random;
};
