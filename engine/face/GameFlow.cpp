#include "GameFlow.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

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

// The zero of every run of decimal digits (general category Nd) in Unicode
// 17.0. Each run is ten contiguous code points from its zero, so a key's
// digit value is its distance from the last zero at or below it. The
// standard library knows no categories beyond ASCII's.
constexpr char32_t DigitZeros[] = {
    0x0030,  0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,
    0x0C66,  0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,  0x17E0,
    0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,  0x1C50,  0xA620,
    0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,  0x104A0, 0x10D30, 0x10D40,
    0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0, 0x11650, 0x116C0, 0x116D0,
    0x116DA, 0x11730, 0x118E0, 0x11950, 0x11BF0, 0x11C50, 0x11D50, 0x11DA0, 0x11DE0, 0x11F50,
    0x16130, 0x16A60, 0x16AC0, 0x16B50, 0x16D70, 0x1CCF0, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC,
    0x1D7F6, 0x1E140, 0x1E2F0, 0x1E4F0, 0x1E5F1, 0x1E950, 0x1FBF0,
};
static_assert(std::adjacent_find(std::begin(DigitZeros), std::end(DigitZeros),
                                 [](char32_t a, char32_t b) { return b - a < 10; }) ==
                  std::end(DigitZeros),
              "the runs must be sorted and apart");

// The cell that a key plays: a digit 1 to 9 of any script, in reading
// order, so that Persian, Arabic and Devanagari layouts play with the digits
// they type; 0 for any other key, and for every script's zero.
int CellForKey(char32_t key) {
  // Emscripten's standard library has no ranges.
  const auto* after = std::upper_bound(std::begin(DigitZeros), std::end(DigitZeros), key);
  if (after == std::begin(DigitZeros)) {
    return 0;
  }
  const char32_t value = key - *std::prev(after);
  return value <= 9 ? static_cast<int>(value) : 0;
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

// The cell at the start (`column` 0) or the end (2) of `cell`'s row, for
// Home and End.
int CellInRow(int cell, int column) {
  return (cell - 1) / 3 * 3 + column + 1;
}

bool IsCell(int i) {
  return i >= 1 && i <= 9;
}

constexpr KeyAnswer Pass{KeyAnswer::Kind::Pass};
constexpr KeyAnswer Taken{KeyAnswer::Kind::Taken};

// The focus on the button `step` away from the focused one, which stays at
// either end; no move from a button the front end did not place.
KeyAnswer ButtonBeside(const KeyPress& press, int step) {
  if (press.button < 1 || press.button > press.buttons) {
    return Pass;
  }
  return {.kind = KeyAnswer::Kind::FocusButton,
          .button = std::clamp(press.button + step, 1, press.buttons)};
}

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
  const bool onCell = press.focus == KeyFocus::Cell && IsCell(press.cell);
  // Control+Home and Control+End go to the board's first and last cell, as
  // in any grid.
  if (onCell && (press.modifiers & ~GameKey::Keypad) == GameKey::Control) {
    switch (press.key) {
      case GameKey::Home: return {KeyAnswer::Kind::FocusCell, 1};
      case GameKey::End: return {KeyAnswer::Kind::FocusCell, 9};
      default: break;
    }
  }
  // Control, Alt and Meta make a key the desktop's or the browser's (menus,
  // shortcuts), never a move.
  if ((press.modifiers & (GameKey::Control | GameKey::Alt | GameKey::Meta)) != 0) {
    return Pass;
  }
  // The character decides, not the key or its modifiers: French, Belgian and
  // Czech layouts type their top-row digits with Shift, Lithuanian with
  // AltGr, Persian and Hindi ones their own script's digits. A digit plays
  // its cell wherever the focus is; a digit the game ignores (a taken cell,
  // a hidden grid) is still the game's, not the platform's.
  if (const int cell = CellForKey(press.key); cell != 0) {
    PlayCell(cell);
    return Taken;
  }
  // Shift+Tab, Shift+Space and the like keep their meaning on the platform.
  if ((press.modifiers & (GameKey::Shift | GameKey::AltGraph)) != 0) {
    return Pass;
  }
  if (onCell) {
    switch (press.key) {
      case GameKey::Left: return {KeyAnswer::Kind::FocusCell, CellBeside(press.cell, 0, -1)};
      case GameKey::Right: return {KeyAnswer::Kind::FocusCell, CellBeside(press.cell, 0, 1)};
      case GameKey::Up: return {KeyAnswer::Kind::FocusCell, CellBeside(press.cell, -1, 0)};
      case GameKey::Down: return {KeyAnswer::Kind::FocusCell, CellBeside(press.cell, 1, 0)};
      case GameKey::Home: return {KeyAnswer::Kind::FocusCell, CellInRow(press.cell, 0)};
      case GameKey::End: return {KeyAnswer::Kind::FocusCell, CellInRow(press.cell, 2)};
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
  if (press.focus == KeyFocus::Button) {
    switch (press.key) {
      // The buttons are one row of tools: the arrows go along it and stop
      // at its ends, rather than on into the board.
      case GameKey::Left:
      case GameKey::Up: return ButtonBeside(press, -1);
      case GameKey::Right:
      case GameKey::Down: return ButtonBeside(press, 1);
      // Return presses the focused button, as on the classic desktop. A
      // held Return presses it once: its repeats must not start a second
      // new game.
      case GameKey::Return: return press.repeat ? Taken : KeyAnswer{KeyAnswer::Kind::Press};
      default: break;
    }
  }
  return Pass;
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
