// A deliberately plain baseline for measuring tictactoe-engine: the same
// search and the same answer lines, written the straightforward way. Levels
// are whole position records copied on every push, pop and step; the rule
// tests loop over the nine cells and the eight lines; lines are read with
// fgets, answers formatted with snprintf into memory and written at the end.
// It is not installed and nothing else uses it; bench/compare-plain-port
// times the tool against it on the same input. Keep it plain: its worth is
// as a fixed yardstick, not as a second engine.
//
// Usage: plain-port < positions   (one position per line, as the tool reads)

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Position {
  int PlayerCell;
  int ComputerCell;
  unsigned char Cells[10];  // indexed 1 to 9; 0 empty, 1 the person, 2 the computer
};

const int LineCells[8][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 4, 7},
                             {2, 5, 8}, {3, 6, 9}, {1, 5, 9}, {3, 5, 7}};

Position Board;
Position Work;
Position Levels[11];
int Depth;
int Occupied;
bool WinOnly;
int Combinations;

bool HasLine(Position p, int mark) {
  for (int line = 0; line < 8; ++line) {
    bool whole = true;
    for (int i = 0; i < 3; ++i) {
      if (p.Cells[LineCells[line][i]] != mark) {
        whole = false;
      }
    }
    if (whole) {
      return true;
    }
  }
  return false;
}

bool PlayerWins(Position p) { return HasLine(p, 1); }
bool ComputerWins(Position p) { return HasLine(p, 2); }

bool BoardFull(Position p) {
  Occupied = 0;
  for (int cell = 1; cell <= 9; ++cell) {
    if (p.Cells[cell] != 0) {
      ++Occupied;
    }
  }
  return Occupied == 9;
}

void PushLevel(Position p) {
  ++Depth;
  Levels[Depth] = p;
}

int PopLevel() {
  --Depth;
  return Depth;
}

int FirstEmpty(int from) {
  int cell = from;
  while (Work.Cells[cell] != 0) {
    ++cell;
  }
  return cell;
}

bool NoneEmptyAfter(int cell) {
  for (int after = cell + 1; after <= 9; ++after) {
    if (Work.Cells[after] == 0) {
      return false;
    }
  }
  return true;
}

void FillLastCell() {
  const int cell = FirstEmpty(1);
  Work.Cells[cell] = 2;
  Work.ComputerCell = cell;
  Work.PlayerCell = cell;
}

void SeedLevel(int pos, int off) {
  BoardFull(Work);
  if (Occupied == 8) {
    FillLastCell();
    return;
  }
  const int computer = FirstEmpty(pos);
  Work.Cells[computer] = 2;
  Work.ComputerCell = computer;
  const int player = FirstEmpty(off);
  Work.Cells[player] = 1;
  Work.PlayerCell = player;
}

bool NextComputerMove() {
  const int b = Work.ComputerCell;
  const int a = Work.PlayerCell;
  if (b >= a && NoneEmptyAfter(b)) {
    return false;
  }
  Work.Cells[b] = 0;
  Work.Cells[a] = 0;
  const int computer = FirstEmpty(b + 1);
  Work.Cells[computer] = 2;
  Work.ComputerCell = computer;
  const int player = FirstEmpty(1);
  Work.Cells[player] = 1;
  Work.PlayerCell = player;
  return true;
}

bool NextPlayerReply() {
  const int a = Work.PlayerCell;
  if (NoneEmptyAfter(a)) {
    return false;
  }
  Work.Cells[a] = 0;
  const int player = FirstEmpty(a + 1);
  Work.Cells[player] = 1;
  Work.PlayerCell = player;
  return true;
}

const int GoOn = 10;

int Refute(Position l) {
  for (;;) {
    Work = l;
    if (NextComputerMove()) {
      Levels[Depth] = Work;
      return GoOn;
    }
    if (Depth == 1) {
      return -1;
    }
    l = Levels[PopLevel()];
  }
}

int Accept(Position l) {
  for (;;) {
    Work = l;
    if (NextPlayerReply()) {
      Levels[Depth] = Work;
      return GoOn;
    }
    if (Depth == 1) {
      return l.ComputerCell;
    }
    l = Levels[PopLevel()];
  }
}

int SearchStep(Position r) {
  const Position l = r;
  ++Combinations;
  if (!ComputerWins(l) && PlayerWins(l)) {
    return Refute(l);
  }
  if (!BoardFull(l)) {
    Work = l;
    SeedLevel(1, 1);
    PushLevel(Work);
    return GoOn;
  }
  if (ComputerWins(l) || !WinOnly) {
    return Accept(l);
  }
  return Refute(l);
}

int SearchPass(bool winOnly) {
  WinOnly = winOnly;
  Depth = 0;
  Work = Board;
  SeedLevel(1, 1);
  PushLevel(Work);
  Combinations = 0;
  int result = GoOn;
  do {
    Work = Levels[Depth];
    result = SearchStep(Work);
  } while (result == GoOn);
  return result;
}

// The whole output, written once at the end.
char* Output = nullptr;
size_t OutputSize = 0;
size_t OutputCapacity = 0;

void Emit(const char* text, size_t length) {
  if (OutputSize + length > OutputCapacity) {
    OutputCapacity = (OutputSize + length) * 2;
    Output = static_cast<char*>(std::realloc(Output, OutputCapacity));
    if (Output == nullptr) {
      std::perror("plain-port");
      std::exit(2);
    }
  }
  std::memcpy(Output + OutputSize, text, length);
  OutputSize += length;
}

// Reads a line into Board, with the checks the tool makes of every line;
// false when the line is not a board the tool answers. compare-plain-port
// feeds only such boards, so the tool's reasons are not repeated here.
bool ReadBoard(const char* text, size_t length) {
  if (length != 9) {
    return false;
  }
  for (int cell = 1; cell <= 9; ++cell) {
    const char c = text[cell - 1];
    if (c == '.') {
      Board.Cells[cell] = 0;
    } else if (c == 'X') {
      Board.Cells[cell] = 1;
    } else if (c == '0') {
      Board.Cells[cell] = 2;
    } else {
      return false;
    }
  }
  return !PlayerWins(Board) && !ComputerWins(Board) && !BoardFull(Board);
}

}  // namespace

int main() {
  char line[4096];
  char answer[128];
  for (long number = 1; std::fgets(line, sizeof line, stdin) != nullptr; ++number) {
    size_t length = std::strlen(line);
    if (length > 0 && line[length - 1] == '\n') {
      line[--length] = '\0';
    }
    if (length > 0 && line[length - 1] == '\r') {
      line[--length] = '\0';
    }
    if (!ReadBoard(line, length)) {
      std::fprintf(stderr, "plain-port: line %ld is not a board the tool answers\n", number);
      return 1;
    }
    bool firstPass = true;
    int cell = SearchPass(true);
    if (cell == -1) {
      firstPass = false;
      cell = SearchPass(false);
    }
    int written = 0;
    if (cell == -1) {
      written = std::snprintf(answer, sizeof answer, "%s none %d %s\n", line, Combinations,
                              firstPass ? "first" : "second");
    } else {
      written = std::snprintf(answer, sizeof answer, "%s %d %d %s\n", line, cell, Combinations,
                              firstPass ? "first" : "second");
    }
    Emit(answer, static_cast<size_t>(written));
  }
  if (OutputSize > 0 && std::fwrite(Output, 1, OutputSize, stdout) != OutputSize) {
    std::perror("plain-port");
    return 2;
  }
  std::free(Output);
  return 0;
}
