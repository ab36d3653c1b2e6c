/*
 * Turns clicks and keys into moves on the inherited engine and words the result as two texts: the
 * status line and the announcement for a screen reader. PlayCell places the person's mark and
 * hands over to ComputerMove, which runs the engine's turn and maps its outcome to those texts.
 * The announcement of a computer move ends with the current status, so status has to be set first.
 */
#include "GameFlow.h"

#include <algorithm>
#include <charconv>

namespace {

// Room for the longest status and announcement, so that no text of a game
// ever grows its string.
constexpr std::size_t TextRoom = 64;

void AppendNumber(std::string& text, int number) {
  // Twelve characters hold any 32-bit int, at most 11 with the sign as in -2147483648, so the
  // conversion's error needs no test.
  std::array<char, 12> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  text.append(digits.data(), end);
}

}  // namespace

GameFlow::GameFlow() {
  status.reserve(TextRoom);
  announcement.reserve(TextRoom);
  status = "let's play tic tac toe";
}

void GameFlow::PlayerFirst() {
  NewGame();
  status = "let's play";
  announcement = status;
}

void GameFlow::ComputerFirst() {
  NewGame();
  ComputerOpens();
  status = "let's play";
  const auto& cells = Board.Cells.bytes;
  // The board was emptied just before, so the first computer mark found is the opening; offset 4
  // is cell 5.
  AnnounceComputerMove(static_cast<int>(std::find(cells.begin(), cells.end(), ComputerMark) - cells.begin()) + 1);
}

bool GameFlow::PlayCell(int i) {
  announcement.clear();
  // PlacePlayerMark changes the board, so it comes last: a hidden grid or GameOver ends the chain
  // before it runs.
  if (!gridShown || GameOver || !PlacePlayerMark(i)) {
    return false;
  }
  ComputerMove();
  return true;
}

void GameFlow::NewGame() {
  ResetGame();
  gridShown = true;
}

void GameFlow::ComputerOpens() {
  RandomOpening();
}

void GameFlow::ComputerMove() {
  switch (ComputerTurn()) {
    case TurnOutcome::PlayerLine:
      status = "you win";
      announcement = status;
      break;
    case TurnOutcome::PlayerFilled:
      status = "no win";
      announcement = status;
      break;
    case TurnOutcome::Moved:
      status = "COMPUTER moves after ";
      AppendNumber(status, Combinations);
      status += " combinations";
      AnnounceComputerMove(Move);
      break;
    case TurnOutcome::ComputerLine:
      status = "computer wins";
      AnnounceComputerMove(Move);
      break;
    case TurnOutcome::ComputerFilled:
      status = "NO WIN";
      AnnounceComputerMove(Move);
      break;
    case TurnOutcome::NoMove:  // never in play: the person's mark shows, and nothing is said
      break;
  }
}

int GameFlow::CellForKey(char32_t key) {
  return key >= U'1' && key <= U'9' ? static_cast<int>(key - U'0') : 0;
}

int GameFlow::CellBeside(int cell, int rowStep, int columnStep) {
  const int row = (cell - 1) / 3 + rowStep;
  const int column = (cell - 1) % 3 + columnStep;
  // Testing row and column apart keeps a step right from cell 6 (row 1, column 3) at 6 instead of
  // wrapping to 7.
  if (row < 0 || row > 2 || column < 0 || column > 2) {
    return cell;
  }
  return row * 3 + column + 1;
}

std::string_view GameFlow::CellText(int i) const {
  switch (Board.Cells[i]) {
    case EmptyCell: return " ";
    case PlayerMark: return "X";
    case ComputerMark: return "0";
    default: return "";
  }
}

// A screen reader hears the cell's number and what is in it; a lone "X" or a
// space would say neither.
std::string GameFlow::CellName(int i) const {
  std::string name = "cell ";
  AppendNumber(name, i);
  name += ": ";
  name += Board.Cells[i] == EmptyCell ? std::string_view("empty") : CellText(i);
  return name;
}

void GameFlow::AnnounceComputerMove(int cell) {
  announcement = "computer plays cell ";
  AppendNumber(announcement, cell);
  announcement += ", ";
  announcement += status;
}

