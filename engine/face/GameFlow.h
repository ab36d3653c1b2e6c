#pragma once

// The game as a person plays it: the one face that every front end holds.
//
// The game owns everything the game does and says: which clicks and keys
// count and what each key means, the games it starts (with the computer's
// random opening), the replies, the status line, what each cell shows and is
// called, and what a screen reader is told after each action. Its engine
// (board, rules, search) stays behind it: this header names the engine only
// to hold one, and a front end's build cannot reach the engine's headers.
//
// A front end owns only drawing and input. It holds one GameFlow, passes each
// click or key to one call here, does what the answer says, and then redraws
// once from the accessors below. It keeps no copy of the board or of any
// text, and decides nothing about keys: it reports a key with its modifiers
// and where the focus was, and the game answers.
//
// Texts are the program's own and shown as they stand; nothing here
// allocates once the game exists (a cell's name fits in a string's own
// storage).
//
// The page's build takes GameKey, KeyFocus and KeyAnswer::Kind from this
// file for the page's script, and FirstStatus for the page's markup: keep
// each a plain list of names and numbers, and FirstStatus one plain string.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class GameEngine;

// The status line before the first game, which the window and the page show
// until the game's own text is drawn.
inline constexpr std::string_view FirstStatus = "let's play tic tac toe";

// A key as the game sees it. Character keys come as their character ('1',
// ' '); the other keys the game knows come as the codes below, which lie in
// Unicode's private use area and so clash with no character.
namespace GameKey {
inline constexpr char32_t Return = 0xE000;  // Return, and Enter on the keypad
inline constexpr char32_t Left = 0xE001;
inline constexpr char32_t Right = 0xE002;
inline constexpr char32_t Up = 0xE003;
inline constexpr char32_t Down = 0xE004;
inline constexpr char32_t Home = 0xE005;
inline constexpr char32_t End = 0xE006;

// Modifier bits, as the platform reported them. Keypad says where the key
// is, not how it was changed: a keypad digit is a digit. AltGraph is the
// AltGr key (level 3), which many layouts need to type a character; a
// platform that reports AltGr as Control and Alt reports it here as
// AltGraph alone.
inline constexpr unsigned Shift = 1;
inline constexpr unsigned Control = 2;
inline constexpr unsigned Alt = 4;
inline constexpr unsigned Meta = 8;
inline constexpr unsigned Keypad = 16;
inline constexpr unsigned AltGraph = 32;
}  // namespace GameKey

// Where the focus was when a key came.
enum class KeyFocus : std::uint8_t {
  Elsewhere,  // the window itself, a menu-less place, nothing focused
  Cell,       // a cell of the board; KeyPress::cell says which
  Button,     // one of the window's push buttons; KeyPress::button says which
};

struct KeyPress {
  char32_t key = 0;        // the character typed, or a GameKey code
  unsigned modifiers = 0;  // GameKey bits
  bool repeat = false;     // an auto-repeat of a held key
  KeyFocus focus = KeyFocus::Elsewhere;
  int cell = 0;  // 1 to 9 when focus is KeyFocus::Cell
  // When focus is KeyFocus::Button: the buttons that take the focus, in
  // their order, and which of them (1 to buttons) has it.
  int button = 0;
  int buttons = 0;
};

// What the front end does with a key after the game has seen it.
struct KeyAnswer {
  enum class Kind : std::uint8_t {
    Pass,   // not the game's: the platform handles it as it would (Tab, menus, Space on a button)
    Taken,  // the game took it; redraw (nothing may have changed: a digit on a taken cell)
    FocusCell,    // move the focus to `cell`
    Press,        // press the focused button, as a click would
    FocusButton,  // move the focus to `button`, counted as KeyPress::button
  };
  Kind kind = Kind::Pass;
  int cell = 0;    // with FocusCell
  int button = 0;  // with FocusButton

  friend constexpr bool operator==(const KeyAnswer&, const KeyAnswer&) = default;
};

class GameFlow {
 public:
  GameFlow();
  ~GameFlow();
  // One game, where its front end made it.
  GameFlow(const GameFlow&) = delete;
  GameFlow& operator=(const GameFlow&) = delete;

  // The two kinds of new game, whole. Either can start in any state and
  // discards the game before it.
  void PlayerFirst();
  void ComputerFirst();

  // The person plays cell i (1 to 9), by a click or a key. Returns false,
  // changing nothing, while the grid is hidden, after "computer wins", when
  // the cell is taken or when i is no cell.
  bool PlayCell(int i);

  // A key press: what it means is decided here and nowhere else. A key with
  // Control, Alt or Meta is never the game's, but for Control+Home and
  // Control+End on a cell, which move the focus to cells 1 and 9. A key that
  // types a digit 1 to 9, in any script (Unicode's decimal digits), plays
  // its cell wherever the focus is, with whatever Shift or AltGr the layout
  // needs for it. Otherwise Shift and AltGr leave the key to the platform
  // too; on a cell, the arrows move the focus (staying at the edge), Home
  // and End to the ends of its row, and Space or Return play it; on a
  // button, the arrows move the focus along the buttons (staying at the
  // ends) and Return presses it. A held Space or Return acts once.
  KeyAnswer Key(const KeyPress& press);

  // What to draw.
  bool GridShown() const { return gridShown; }  // hidden until the first new game
  std::string_view CellText(int i) const;       // " ", "X" or "0"
  std::string CellName(int i) const;            // "cell 5: X", "cell 9: empty"
  std::string_view Status() const { return status; }

  // What a screen reader is told of the latest action, unasked: the
  // computer's cell and the new status, or the result; empty when the action
  // (a click, a play or a key) was ignored or was no move.
  std::string_view Announcement() const { return announcement; }

 private:
  // Tests start from given positions rather than the random opening; that
  // setup (tests/shared/GameFlowSetup) is theirs, not the face's.
  friend class GameFlowSetup;

  void NewGame();       // empties the board and shows the grid
  void ComputerMove();  // the computer's turn after the person's move, and its result
  void AnnounceComputerMove(int cell);

  std::unique_ptr<GameEngine> engine;  // made with the flow, never again
  bool gridShown = false;
  std::string status;
  std::string announcement;
};
