#include "GameEngine.h"

#include <chrono>

namespace {

constexpr unsigned LineMask(int a, int b, int c) {
  return (1U << (a - 1)) | (1U << (b - 1)) | (1U << (c - 1));
}

// The eight lines of three.
constexpr std::array<unsigned, 8> Lines{
    LineMask(1, 2, 3), LineMask(4, 5, 6), LineMask(7, 8, 9), LineMask(1, 4, 7),
    LineMask(2, 5, 8), LineMask(3, 6, 9), LineMask(1, 5, 9), LineMask(3, 5, 7),
};

// For every set of cells, whether it holds a whole line.
constexpr std::array<bool, 512> HoldsLine = [] {
  std::array<bool, 512> table{};
  for (unsigned cells = 0; cells <= PackedPosition::AllCells; ++cells) {
    for (unsigned line : Lines) {
      table[cells] = table[cells] || (cells & line) == line;
    }
  }
  return table;
}();

// The level operations proper. The engine's methods of the same names run
// them on Work; the search runs them on its own copy of a level.
// Scans go upward and the callers' preconditions promise them a cell.

void FillLast(PackedPosition& w) {
  const int cell = w.FirstEmpty(1);
  w.Computer |= PackedPosition::Bit(cell);
  w.ComputerCell = cell;
  w.PlayerCell = cell;
}

// `occupied` is the count of marks on w, as BoardFull leaves it.
void Seed(PackedPosition& w, int occupied, int pos, int off) {
  assert(occupied < 9);
  if (occupied == 8) {
    FillLast(w);
    return;
  }
  const int computer = w.FirstEmpty(pos);
  w.Computer |= PackedPosition::Bit(computer);
  w.ComputerCell = computer;
  const int player = w.FirstEmpty(off);
  w.Player |= PackedPosition::Bit(player);
  w.PlayerCell = player;
}

bool NextComputer(PackedPosition& w) {
  const int b = w.ComputerCell;
  const int a = w.PlayerCell;
  if (b >= a && w.NoneEmptyAfter(b)) {
    return false;
  }
  // Undo both moves of the level. After FillLast a == b, and clearing the
  // person's bit there is harmless: that level never gets here.
  w.Computer &= ~PackedPosition::Bit(b);
  w.Player &= ~PackedPosition::Bit(a);
  // When b < a the vacated cell a lies after b, so this finds a cell.
  const int computer = w.FirstEmpty(b + 1);
  w.Computer |= PackedPosition::Bit(computer);
  w.ComputerCell = computer;
  const int player = w.FirstEmpty(1);
  w.Player |= PackedPosition::Bit(player);
  w.PlayerCell = player;
  return true;
}

bool NextReply(PackedPosition& w) {
  const int a = w.PlayerCell;
  if (w.NoneEmptyAfter(a)) {
    return false;
  }
  w.Player &= ~PackedPosition::Bit(a);
  const int player = w.FirstEmpty(a + 1);
  w.Player |= PackedPosition::Bit(player);
  w.PlayerCell = player;
  return true;
}

}  // namespace

bool GameEngine::PlayerWins(TPosition p) const {
  return HoldsLine[PackedPosition::From(p).Player];
}

bool GameEngine::ComputerWins(TPosition p) const {
  return HoldsLine[PackedPosition::From(p).Computer];
}

bool GameEngine::BoardFull(TPosition p) {
  Occupied = PackedPosition::From(p).Occupied();
  return Occupied == 9;
}

void GameEngine::PushLevel(TPosition p) {
  assert(Depth + 1 < static_cast<int>(Levels.size()));
  ++Depth;
  Levels[static_cast<std::size_t>(Depth)] = p;
}

int GameEngine::PopLevel() {
  assert(Depth > 0);
  return --Depth;
}

void GameEngine::SeedLevel(int pos, int off) {
  BoardFull(Work);
  PackedPosition w = PackedPosition::From(Work);
  Seed(w, Occupied, pos, off);
  w.StoreTo(Work);
}

void GameEngine::FillLastCell() {
  PackedPosition w = PackedPosition::From(Work);
  FillLast(w);
  w.StoreTo(Work);
}

bool GameEngine::NextComputerMove() {
  PackedPosition w = PackedPosition::From(Work);
  if (!NextComputer(w)) {
    return false;
  }
  w.StoreTo(Work);
  return true;
}

bool GameEngine::NextPlayerReply() {
  PackedPosition w = PackedPosition::From(Work);
  if (!NextReply(w)) {
    return false;
  }
  w.StoreTo(Work);
  return true;
}

int GameEngine::SearchPass(bool winOnly) {
  WinOnly = winOnly;
  Depth = 0;
  Work = Board;
  SeedLevel(1, 1);
  PushLevel(Work);
  Combinations = 0;  // the seeding above is not a step
  int result = GoOn;
  do {
    result = Step(PackedPosition::From(Levels[static_cast<std::size_t>(Depth)]));
  } while (result == GoOn);
  // The steps keep their scratch position in registers; Work ends where the
  // last, failed stepping at level 1 left it.
  Work = Levels[1];
  return result;
}

ComputerAnswer GameEngine::Answer(const TPosition& position) {
  Board = position;
  ComputerAnswer answer;
  answer.Cell = SearchPass(true);
  answer.FirstPass = true;
  answer.Combinations = Combinations;
  answer.Steps = Combinations;
  if (answer.Cell == NoAcceptableMove) {
    answer.Cell = SearchPass(false);
    answer.FirstPass = false;
    answer.Combinations = Combinations;
    answer.Steps += Combinations;
  }
  return answer;
}

int GameEngine::SearchStep(TPosition r) {
  return Step(PackedPosition::From(r));
}

int GameEngine::Refute(TPosition L) {
  return Refute(PackedPosition::From(L));
}

int GameEngine::Accept(TPosition L) {
  return Accept(PackedPosition::From(L));
}

void GameEngine::PushLevel(const PackedPosition& w) {
  assert(Depth + 1 < static_cast<int>(Levels.size()));
  ++Depth;
  w.StoreTo(Levels[static_cast<std::size_t>(Depth)]);
}

int GameEngine::Step(const PackedPosition& L) {
  ++Combinations;
  // The order of these tests fixes the step counts: a line of the person is
  // judged at once, a line of the computer only on a full board.
  const bool computerLine = HoldsLine[L.Computer];
  if (!computerLine && HoldsLine[L.Player]) {
    return Refute(L);
  }
  Occupied = L.Occupied();  // BoardFull(L)
  if (Occupied != 9) {
    PackedPosition w = L;
    Seed(w, Occupied, 1, 1);  // the count of w's marks is the one just taken
    PushLevel(w);
    return GoOn;
  }
  if (computerLine || !WinOnly) {
    return Accept(L);
  }
  return Refute(L);  // a draw does not count in the first pass
}

// The person's reply at the top level beats the computer's move there: try
// the computer's next move, or, when it has none, the level below is beaten
// in turn.
int GameEngine::Refute(PackedPosition L) {
  for (;;) {
    PackedPosition w = L;
    if (NextComputer(w)) {
      w.StoreTo(Levels[static_cast<std::size_t>(Depth)]);
      return GoOn;
    }
    if (Depth == 1) {
      return NoAcceptableMove;
    }
    L = PackedPosition::From(Levels[static_cast<std::size_t>(PopLevel())]);
  }
}

// The computer's move at the top level holds against the person's reply
// there: try the person's next reply, or, when there is none, the move holds
// against all of them and the person's next reply at the level below is due.
int GameEngine::Accept(PackedPosition L) {
  for (;;) {
    PackedPosition w = L;
    if (NextReply(w)) {
      w.StoreTo(Levels[static_cast<std::size_t>(Depth)]);
      return GoOn;
    }
    if (Depth == 1) {
      return L.ComputerCell;
    }
    L = PackedPosition::From(Levels[static_cast<std::size_t>(PopLevel())]);
  }
}

void GameEngine::ResetGame() {
  ResetGame(static_cast<std::minstd_rand::result_type>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void GameEngine::ResetGame(std::minstd_rand::result_type seed) {
  Board.Cells = CellBytes{};
  GameOver = false;
  random.seed(seed);
}

int GameEngine::RandomOpening() {
  std::uniform_int_distribution<int> draw(0, OpeningCells - 1);
  int cell = 0;
  do {
    cell = draw(random) + 1;
  } while (Board.Cells[cell] != EmptyCell);
  Board.Cells[cell] = ComputerMark;
  return cell;
}

bool GameEngine::PlacePlayerMark(int i) {
  if (Board.Cells[i] != EmptyCell) {
    return false;
  }
  Board.Cells[i] = PlayerMark;
  return true;
}

TurnOutcome GameEngine::ComputerTurn() {
  if (PlayerWins(Board)) {
    return TurnOutcome::PlayerLine;
  }
  if (BoardFull(Board)) {
    return TurnOutcome::PlayerFilled;
  }
  Move = Answer(Board).Cell;
  if (Move == NoAcceptableMove) {
    return TurnOutcome::NoMove;
  }
  Board.Cells[Move] = ComputerMark;
  if (ComputerWins(Board)) {
    GameOver = true;
    return TurnOutcome::ComputerLine;
  }
  if (BoardFull(Board)) {
    return TurnOutcome::ComputerFilled;
  }
  return TurnOutcome::Moved;
}
