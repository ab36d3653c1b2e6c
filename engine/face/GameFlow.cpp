#include "GameFlow.h"

#include <array>
#include <charconv>

#include "GameEngine.h"
#include "PositionText.h"

namespace {

// Room for the longest status and announcement, so that no text of a game
// ever grows its string.
constexpr std::size_t TextRoom = 64;

void AppendNumber(std::string& text, int number) {
  std::array<char, 12> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  text.append(digits.data(), end);
}

// The cell that a key plays: the digits 1 to 9 in reading order, 0 for any
// other key.
int CellForKey(char32_t key) {
  return key >= U'1' && key <= U'9' ? static_cast<int>(key - U'0') : 0;
}

// The cell one row and/or column away from `cell`, for the arrow keys;
// `cell` itself at the edge of the board, where the focus stays.
int CellBeside(int cell, int rowStep, int columnStep) {
  const int row = (cell - 1) / 3 + rowStep;
  const int column = (cell - 1) % 3 + columnStep;
  if (row < 0 || row > 2 || column < 0 || column > 2) {
    return cell;
  }
  return row * 3 + column + 1;
}

bool IsCell(int i) {
  return i >= 1 && i <= 9;
}

constexpr KeyAnswer Pass{KeyAnswer::Kind::Pass};
constexpr KeyAnswer Taken{KeyAnswer::Kind::Taken};

}  // namespace

GameFlow::GameFlow() : engine(std::make_unique<GameEngine>()) {
  status.reserve(TextRoom);
  announcement.reserve(TextRoom);
  status = FirstStatus;
}

GameFlow::~GameFlow() = default;

void GameFlow::PlayerFirst() {
  NewGame();
  status = "let's play";
  announcement = status;
}

void GameFlow::ComputerFirst() {
  NewGame();
  const int opening = engine->RandomOpening();
  status = "let's play";
  AnnounceComputerMove(opening);
}

bool GameFlow::PlayCell(int i) {
  announcement.clear();
  if (!IsCell(i) || !gridShown || engine->GameOver || !engine->PlacePlayerMark(i)) {
    return false;
  }
  ComputerMove();
  return true;
}

void GameFlow::NewGame() {
  engine->ResetGame();
  gridShown = true;
}

void GameFlow::ComputerMove() {
  switch (engine->ComputerTurn()) {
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
      AppendNumber(status, engine->Combinations);
      status += " combinations";
      AnnounceComputerMove(engine->Move);
      break;
    case TurnOutcome::ComputerLine:
      status = "computer wins";
      AnnounceComputerMove(engine->Move);
      break;
    case TurnOutcome::ComputerFilled:
      status = "NO WIN";
      AnnounceComputerMove(engine->Move);
      break;
    case TurnOutcome::NoMove:  // never in play: the person's mark shows, and nothing is said
      break;
  }
}

KeyAnswer GameFlow::Key(const KeyPress& press) {
  // A key is an action of its own: one that plays nothing, a held key's
  // repeat above all, must not repeat what the last one said.
  announcement.clear();
  // Control, Alt and Meta make a key the desktop's or the browser's (menus,
  // shortcuts), never a move.
  if ((press.modifiers & (GameKey::Control | GameKey::Alt | GameKey::Meta)) != 0) {
    return Pass;
  }
  // The character decides, not the key or its modifiers: French, Belgian and
  // Czech layouts type their top-row digits with Shift, Lithuanian with
  // AltGr. A digit plays its cell wherever the focus is; a digit the game
  // ignores (a taken cell, a hidden grid) is still the game's, not the
  // platform's.
  if (const int cell = CellForKey(press.key); cell != 0) {
    PlayCell(cell);
    return Taken;
  }
  // Shift+Tab, Shift+Space and the like keep their meaning on the platform.
  if ((press.modifiers & (GameKey::Shift | GameKey::AltGraph)) != 0) {
    return Pass;
  }
  if (press.focus == KeyFocus::Cell && IsCell(press.cell)) {
    switch (press.key) {
      case GameKey::Left: return {KeyAnswer::Kind::FocusCell, CellBeside(press.cell, 0, -1)};
      case GameKey::Right: return {KeyAnswer::Kind::FocusCell, CellBeside(press.cell, 0, 1)};
      case GameKey::Up: return {KeyAnswer::Kind::FocusCell, CellBeside(press.cell, -1, 0)};
      case GameKey::Down: return {KeyAnswer::Kind::FocusCell, CellBeside(press.cell, 1, 0)};
      case U' ':
      case GameKey::Return:
        // Space and Return press a cell as they press a button: a held key
        // plays once.
        if (!press.repeat) {
          PlayCell(press.cell);
        }
        return Taken;
      default: return Pass;
    }
  }
  // Return presses the focused button, as on the classic desktop. A held
  // Return presses it once: its repeats must not start a second new game.
  if (press.focus == KeyFocus::Button && press.key == GameKey::Return) {
    return press.repeat ? Taken : KeyAnswer{KeyAnswer::Kind::Press};
  }
  return Pass;
}

bool GameFlow::SetBoard(std::string_view text) {
  const auto position = ParsePosition(text);
  if (!position) {
    return false;
  }
  engine->Board = *position;
  announcement.clear();
  // A board with the computer's line is a finished game, as if it had been
  // played to there.
  engine->GameOver = engine->ComputerWins(engine->Board);
  return true;
}

std::string_view GameFlow::CellText(int i) const {
  const std::uint8_t value = engine->Board.Cells[i];
  return value == EmptyCell ? " " : std::string_view(&CellCharacters[value], 1);
}

// A screen reader hears the cell's number and what is in it; a lone "X" or a
// space would say neither.
std::string GameFlow::CellName(int i) const {
  std::string name = "cell ";
  AppendNumber(name, i);
  name += ": ";
  name += engine->Board.Cells[i] == EmptyCell ? std::string_view("empty") : CellText(i);
  return name;
}

void GameFlow::AnnounceComputerMove(int cell) {
  announcement = "computer plays cell ";
  AppendNumber(announcement, cell);
  announcement += ", ";
  announcement += status;
}
