#include "GameEngine.h"

#include <chrono>

namespace {

// The eight lines in the order both line tests examine them.
constexpr std::array<std::array<int, 3>, 8> Lines{{
    {1, 2, 3},
    {4, 5, 6},
    {7, 8, 9},
    {1, 4, 7},
    {2, 5, 8},
    {3, 6, 9},
    {1, 5, 9},
    {3, 5, 7},
}};

bool HasLine(const TPosition& p, std::uint8_t mark) {
  for (const auto& line : Lines) {
    if (p.Cells[line[0]] == mark && p.Cells[line[1]] == mark && p.Cells[line[2]] == mark) {
      return true;
    }
  }
  return false;
}

// The first empty cell from cell `from` upward. Every caller's precondition
// guarantees one exists at or before cell 9.
int FirstEmpty(const TPosition& p, int from) {
  for (int cell = from; cell <= 9; ++cell) {
    if (p.Cells[cell] == EmptyCell) {
      return cell;
    }
  }
  assert(false && "no empty cell where one was promised");
  return 0;
}

bool NoneEmptyAfter(const TPosition& p, int cell) {
  for (int c = cell + 1; c <= 9; ++c) {
    if (p.Cells[c] == EmptyCell) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool GameEngine::PlayerWins(TPosition p) const {
  return HasLine(p, PlayerMark);
}

bool GameEngine::ComputerWins(TPosition p) const {
  return HasLine(p, ComputerMark);
}

bool GameEngine::BoardFull(TPosition p) {
  Occupied = 0;
  for (std::uint8_t value : p.Cells.bytes) {
    Occupied += value != EmptyCell ? 1 : 0;
  }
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
  assert(Occupied < 9);
  if (Occupied == 8) {
    FillLastCell();
    return;
  }
  const int computer = FirstEmpty(Work, pos);
  Work.Cells[computer] = ComputerMark;
  Work.ComputerCell = computer;
  const int player = FirstEmpty(Work, off);
  Work.Cells[player] = PlayerMark;
  Work.PlayerCell = player;
}

void GameEngine::FillLastCell() {
  const int cell = FirstEmpty(Work, 1);
  Work.Cells[cell] = ComputerMark;
  Work.ComputerCell = cell;
  Work.PlayerCell = cell;
}

bool GameEngine::NextComputerMove() {
  const int b = Work.ComputerCell;
  const int a = Work.PlayerCell;
  if (b >= a && NoneEmptyAfter(Work, b)) {
    return false;
  }
  Work.Cells[b] = EmptyCell;
  Work.Cells[a] = EmptyCell;
  // When b < a the vacated cell a lies after b, so this finds a cell.
  const int computer = FirstEmpty(Work, b + 1);
  Work.Cells[computer] = ComputerMark;
  Work.ComputerCell = computer;
  const int player = FirstEmpty(Work, 1);
  Work.Cells[player] = PlayerMark;
  Work.PlayerCell = player;
  return true;
}

bool GameEngine::NextPlayerReply() {
  const int a = Work.PlayerCell;
  if (NoneEmptyAfter(Work, a)) {
    return false;
  }
  Work.Cells[a] = EmptyCell;
  const int player = FirstEmpty(Work, a + 1);
  Work.Cells[player] = PlayerMark;
  Work.PlayerCell = player;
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
    Work = Levels[static_cast<std::size_t>(Depth)];
    result = SearchStep(Work);
  } while (result == GoOn);
  return result;
}

int GameEngine::SearchStep(TPosition r) {
  const TPosition L = r;  // Work changes below; L must not
  ++Combinations;
  // The order of these tests fixes the step counts: a line of the person is
  // judged at once, a line of the computer only on a full board.
  if (!ComputerWins(L) && PlayerWins(L)) {
    return Refute(L);
  }
  if (!BoardFull(L)) {
    Work = L;
    SeedLevel(1, 1);
    PushLevel(Work);
    return GoOn;
  }
  if (ComputerWins(L) || !WinOnly) {
    return Accept(L);
  }
  return Refute(L);  // a draw does not count in the first pass
}

// The person's reply at the top level beats the computer's move there: try
// the computer's next move, or, when it has none, the level below is beaten
// in turn.
int GameEngine::Refute(TPosition L) {
  for (;;) {
    Work = L;
    if (NextComputerMove()) {
      Levels[static_cast<std::size_t>(Depth)] = Work;
      return GoOn;
    }
    if (Depth == 1) {
      return NoAcceptableMove;
    }
    L = Levels[static_cast<std::size_t>(PopLevel())];
  }
}

// The computer's move at the top level holds against the person's reply
// there: try the person's next reply, or, when there is none, the move holds
// against all of them and the person's next reply at the level below is due.
int GameEngine::Accept(TPosition L) {
  for (;;) {
    Work = L;
    if (NextPlayerReply()) {
      Levels[static_cast<std::size_t>(Depth)] = Work;
      return GoOn;
    }
    if (Depth == 1) {
      return L.ComputerCell;
    }
    L = Levels[static_cast<std::size_t>(PopLevel())];
  }
}

void GameEngine::ResetGame() {
  Board.Cells = CellBytes{};
  GameOver = false;
  Random.seed(static_cast<std::minstd_rand::result_type>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void GameEngine::RandomOpening() {
  // Eight candidates, not nine: the computer never opens in cell 9.
  std::uniform_int_distribution<int> draw(0, 7);
  int cell = 0;
  do {
    cell = draw(Random) + 1;
  } while (Board.Cells[cell] != EmptyCell);
  Board.Cells[cell] = ComputerMark;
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
  Move = SearchPass(true);
  if (Move == NoAcceptableMove) {
    Move = SearchPass(false);
  }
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
