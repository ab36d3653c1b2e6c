#pragma once

// The game as a person plays it, for every front end.
//
// The flow owns what the game does and says: which clicks and keys count,
// the games it starts (with the computer's random opening), the replies, the
// status line, what each cell shows and is called, and what a screen reader
// is told after each action. A front end owns only drawing and input: it
// passes each click or key to one call here and then redraws once from the
// accessors below. It keeps no copy of the board or of any text.
//
// Texts are the program's own and shown as they stand; nothing here
// allocates once the flow exists (a cell's name fits in a string's own
// storage).

#include <string>
#include <string_view>

#include "GameEngine.h"

class GameFlow : public GameEngine {
 public:
  GameFlow();

  // The two kinds of new game, whole. Either can start in any state and
  // discards the game before it.
  void PlayerFirst();
  void ComputerFirst();

  // The person plays cell i (1 to 9), by a click or a key. Returns false,
  // changing nothing, while the grid is hidden, after "computer wins" or
  // when the cell is taken.
  bool PlayCell(int i);

  // The steps of the above.
  void NewGame();        // empties the board and shows the grid
  void ComputerOpens();  // the computer's random opening, in cells 1 to 8
  void ComputerMove();   // the computer's turn after the person's move, and its result

  // The cell that a key plays: the digits 1 to 9 in reading order, 0 for any
  // other key. Keys with modifiers other than the keypad's are no digits to
  // the game; the front end leaves those out.
  static int CellForKey(char32_t key);

  // The cell beside `cell` one row and/or column away, for the arrow keys;
  // `cell` itself at the edge of the board, where the focus stays.
  static int CellBeside(int cell, int rowStep, int columnStep);

  // What to draw.
  bool GridShown() const { return gridShown; }  // hidden until the first new game
  std::string_view CellText(int i) const;       // " ", "X" or "0"
  std::string CellName(int i) const;            // "cell 5: X", "cell 9: empty"
  std::string_view Status() const { return status; }

  // What a screen reader is told of the latest action, unasked: the
  // computer's cell and the new status, or the result; empty when the action
  // was ignored.
  std::string_view Announcement() const { return announcement; }

 private:
  void AnnounceComputerMove(int cell);

  bool gridShown = false;
  std::string status;
  std::string announcement;
};
