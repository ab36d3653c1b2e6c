// The game as both front ends play it: which clicks count, what the status
// line says and what a screen reader is told, from new game to each end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "AllocationCounter.h"
#include "GameFlow.h"
#include "GameFlowSetup.h"
#include "Openings.h"

namespace {

class GameFlowTest : public ::testing::Test {
 protected:
  // A person-first game, or one that starts from `board` as if the computer
  // had opened it.
  void Start(std::string_view board = ".........") {
    flow.PlayerFirst();
    ASSERT_TRUE(GameFlowSetup::SetBoard(flow, board)) << board;
  }

  // Plays the cells named by the digits of `moves`; the last one's result.
  bool Play(std::string_view moves) {
    bool counted = false;
    for (char cell : moves) {
      counted = flow.PlayCell(cell - '0');
    }
    return counted;
  }

  // The board as the cells show it, '.' for an empty cell.
  std::string Board() const {
    std::string board;
    for (int i = 1; i <= 9; ++i) {
      board += flow.CellText(i) == " " ? "." : flow.CellText(i);
    }
    return board;
  }

  // Whether the game still takes a move: a free cell is tried, then the
  // board is put back.
  bool TakesMoves() {
    const std::string board = Board();
    const auto free = board.find('.');
    const bool takes = free != std::string::npos && flow.PlayCell(static_cast<int>(free) + 1);
    GameFlowSetup::SetBoard(flow, board);
    return takes;
  }

  GameFlow flow;
};

// A case's name as GoogleTest takes it.
std::string TestName(std::string name) {
  for (char& c : name) {
    c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

struct Turns {
  const char* name;
  const char* start;  // the board the game starts from
  const char* moves;  // the person's cells, in order
  std::string_view board;
  const char* status;
  const char* announcement;  // of the last move; empty when it was ignored
  bool gameOver;
  bool quiet = false;  // the last move counted, yet neither pass found a reply to say
};

const Turns TurnCases[] = {
    {"the reply to the centre", ".........", "5", "0...X....",  //
     "COMPUTER moves after 438 combinations",
     "computer plays cell 1, COMPUTER moves after 438 combinations", false},
    {"the longest search", ".........", "8", ".0.....X.",  //
     "COMPUTER moves after 2275 combinations",
     "computer plays cell 2, COMPUTER moves after 2275 combinations", false},
    {"a taken cell is ignored", ".........", "55", "0...X....",  //
     "COMPUTER moves after 438 combinations", "", false},
    {"the computer's own cell is ignored", ".........", "51", "0...X....",  //
     "COMPUTER moves after 438 combinations", "", false},
    {"the computer completes a line", ".........", "5236", "0XX0XX00.",  //
     "computer wins", "computer plays cell 4, computer wins", true},
    {"a free cell after the computer's line is ignored", ".........", "52369", "0XX0XX00.",
     "computer wins", "", true},
    {"the person fills the board", ".........", "12769", "XX000XX0X",  //
     "no win", "no win", false},
    {"the computer fills the board", "0........", "5348", "00XXX00X0",  //
     "NO WIN", "computer plays cell 9, NO WIN", false},
    {"the person completes a line", "XX.00....", "3", "XXX00....",  //
     "you win", "you win", false},
    // The line on the last free cell is a win, not a full board.
    {"the person's line fills the board", "X0X0X00X.", "9", "X0X0X00XX",  //
     "you win", "you win", false},
    {"after the person's line the computer moves no more", "XX.00....", "37", "XXX00.X..",
     "you win", "you win", false},
    // Whole games to each end.
    {"person first, the computer's line", ".........", "124", "XX0X0.0..",  //
     "computer wins", "computer plays cell 7, computer wins", true},
    {"the computer opens in the centre and fills the board", "....0....", "1867", "X0000XXX0",
     "NO WIN", "computer plays cell 9, NO WIN", false},
    {"computer first, the computer's line", "0........", "236", "0XX00X0..",  //
     "computer wins", "computer plays cell 7, computer wins", true},
    {"computer first, the quickest line", "......0..", "12", "XX0.0.0..",  //
     "computer wins", "computer plays cell 5, computer wins", true},
    // Never in play: on a lost position neither pass finds a reply. The
    // person's mark stays, nothing is said and the game goes on.
    {"no reply to threats on a row and a column", "XX..0...0", "4", "XX.X0...0",  //
     "let's play", "", false, true},
    {"no reply to threats through the centre", "00XX.....", "5", "00XXX....",  //
     "let's play", "", false, true},
};

void PrintTo(const Turns& turn, std::ostream* os) {
  *os << turn.name;
}

class GameFlowTurns : public GameFlowTest, public ::testing::WithParamInterface<Turns> {};

TEST_P(GameFlowTurns, ShowAndSay) {
  const Turns& turn = GetParam();
  Start(turn.start);
  const bool counted = Play(turn.moves);
  EXPECT_EQ(Board(), turn.board);
  EXPECT_EQ(flow.Status(), turn.status);
  EXPECT_EQ(flow.Announcement(), turn.announcement);
  EXPECT_EQ(counted, !std::string_view(turn.announcement).empty() || turn.quiet);
  EXPECT_EQ(TakesMoves(), !turn.gameOver && turn.board.find('.') != std::string_view::npos);
}

INSTANTIATE_TEST_SUITE_P(GameFlow, GameFlowTurns, ::testing::ValuesIn(TurnCases),
                         [](const auto& info) { return TestName(info.param.name); });

// What the person sees and hears after each first move.
TEST_F(GameFlowTest, FirstMoves) {
  for (const Opening& opening : ReadOpenings()) {
    SCOPED_TRACE(opening.cell);
    Start();
    EXPECT_TRUE(flow.PlayCell(opening.cell));
    EXPECT_EQ(Board(), opening.Board());
    EXPECT_EQ(flow.Status(), opening.Status());
    EXPECT_EQ(flow.Announcement(), opening.announcement);
  }
}

TEST_F(GameFlowTest, BeforeTheFirstGameTheGridIsHiddenAndTakesNoMove) {
  EXPECT_FALSE(flow.GridShown());
  EXPECT_EQ(flow.Status(), "let's play tic tac toe");
  EXPECT_FALSE(flow.PlayCell(5));
  EXPECT_EQ(Board(), ".........");
  EXPECT_EQ(flow.Announcement(), "");
}

// Either new game starts afresh from any state of the one before.
struct NewGameCase {
  const char* name;
  const char* moves;  // the person's cells in a person-first game before it
  bool computerFirst;
};

const NewGameCase NewGameCases[] = {
    {"mid-game, person first", "5", false},
    {"mid-game, computer first", "58", true},
    {"after the computer's line, person first", "124", false},
    {"after the computer's line, computer first", "124", true},
    {"after a full board, person first", "12769", false},
    {"after a full board, computer first", "12769", true},
};

TEST_F(GameFlowTest, ANewGameDiscardsTheOldOne) {
  for (const NewGameCase& c : NewGameCases) {
    SCOPED_TRACE(c.name);
    Start();
    Play(c.moves);
    ASSERT_NE(flow.Status(), "let's play");
    if (c.computerFirst) {
      flow.ComputerFirst();
    } else {
      flow.PlayerFirst();
    }
    const std::string board = Board();
    EXPECT_TRUE(flow.GridShown());
    EXPECT_EQ(std::count(board.begin(), board.end(), '.'), c.computerFirst ? 8 : 9) << board;
    EXPECT_EQ(std::count(board.begin(), board.end(), '0'), c.computerFirst ? 1 : 0) << board;
    EXPECT_EQ(flow.Status(), "let's play");
    EXPECT_EQ(flow.Announcement(),
              c.computerFirst
                  ? "computer plays cell " + std::to_string(board.find('0') + 1) + ", let's play"
                  : "let's play");
    EXPECT_TRUE(TakesMoves());
  }
}

// Every game the computer opens takes one of cells 1 to 8 and announces it.
// Which cells a run of games reaches depends on the seeds the clock gives
// them; OpeningTest sweeps the seeds.
TEST_F(GameFlowTest, TheComputerOpensInCellsOneToEight) {
  for (int game = 0; game < 500; ++game) {
    flow.ComputerFirst();
    const std::string board = Board();
    ASSERT_EQ(std::count(board.begin(), board.end(), '0'), 1) << board;
    ASSERT_EQ(std::count(board.begin(), board.end(), '.'), 8) << board;
    const int cell = static_cast<int>(board.find('0')) + 1;
    EXPECT_LE(cell, 8) << board;
    EXPECT_EQ(flow.Status(), "let's play");
    EXPECT_EQ(flow.Announcement(), "computer plays cell " + std::to_string(cell) + ", let's play");
  }
}

TEST_F(GameFlowTest, CellsShowAndNameTheirMarks) {
  Start();
  Play("5");
  const struct {
    int cell;
    std::string_view text;
    std::string_view name;
  } cells[] = {{1, "0", "cell 1: 0"}, {5, "X", "cell 5: X"}, {9, " ", "cell 9: empty"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(flow.CellText(c.cell), c.text);
    EXPECT_EQ(flow.CellName(c.cell), c.name);
  }
}

// What each key means, where the focus is. Every case starts from a
// person-first game on `start`; the reply to cell 5 is cell 1.
struct KeyCase {
  const char* name;
  const char* start;
  KeyPress press;
  KeyAnswer answer;
  const char* board;  // after the key
};

constexpr KeyAnswer Pass{KeyAnswer::Kind::Pass};
constexpr KeyAnswer Taken{KeyAnswer::Kind::Taken};
constexpr KeyAnswer Press{KeyAnswer::Kind::Press};
constexpr KeyAnswer FocusCell(int cell) {
  return {KeyAnswer::Kind::FocusCell, cell};
}
constexpr KeyAnswer FocusButton(int button) {
  return {.kind = KeyAnswer::Kind::FocusButton, .button = button};
}

using GameKey::Alt, GameKey::AltGraph, GameKey::Control, GameKey::Keypad, GameKey::Meta, GameKey::Shift;
using GameKey::Down, GameKey::End, GameKey::Home, GameKey::Left, GameKey::Return, GameKey::Right, GameKey::Up;
constexpr auto Elsewhere = KeyFocus::Elsewhere;
constexpr auto OnButton = KeyFocus::Button;
constexpr auto OnCell = KeyFocus::Cell;
constexpr char Empty[] = ".........";
constexpr char Played[] = "0...X....";

// One case a line, to read as the table it is.
// clang-format off
const KeyCase KeyCases[] = {
    // Digits play their cell wherever the focus is.
    {"a digit plays its cell", Empty, {U'5', 0, false, Elsewhere}, Taken, Played},
    {"a keypad digit is a digit", Empty, {U'5', Keypad, false, Elsewhere}, Taken, Played},
    {"a digit on a button plays", Empty, {U'5', 0, false, OnButton}, Taken, Played},
    {"a digit on another cell plays its own", Empty, {U'5', 0, false, OnCell, 9}, Taken, Played},
    {"a repeated digit plays as a press does", Empty, {U'5', 0, true, Elsewhere}, Taken, Played},
    {"a digit on a taken cell is ignored", "....X..0.", {U'5', 0, false, Elsewhere}, Taken, "....X..0."},
    {"zero is no cell", Empty, {U'0', 0, false, Elsewhere}, Pass, Empty},
    {"a letter is no cell", Empty, {U'a', 0, false, Elsewhere}, Pass, Empty},
    // Any script's digit plays, as Persian, Hindi and Arabic layouts type
    // them; any script's zero and other characters play nothing.
    {"a Persian digit plays its cell", Empty, {U'\u06F5', 0, false, Elsewhere}, Taken, Played},
    {"a Devanagari digit plays its cell", Empty, {U'\u096B', 0, false, OnCell, 1}, Taken, Played},
    {"an Arabic-Indic digit plays its cell", Empty, {U'\u0665', 0, false, OnButton}, Taken, Played},
    {"a digit of the last run, segmented", Empty, {U'\U0001FBF5', 0, false, Elsewhere}, Taken, Played},
    {"a Tolong Siki digit, new in Unicode 17", Empty, {U'\U00011DE5', 0, false, Elsewhere}, Taken, Played},
    {"a Persian zero is no cell", Empty, {U'\u06F0', 0, false, Elsewhere}, Pass, Empty},
    {"an Arabic-Indic zero is no cell", Empty, {U'\u0660', 0, false, Elsewhere}, Pass, Empty},
    {"a Devanagari zero is no cell", Empty, {U'\u0966', 0, false, Elsewhere}, Pass, Empty},
    {"a fullwidth zero is no cell", Empty, {U'\uFF10', 0, false, Elsewhere}, Pass, Empty},
    {"a Persian letter is no cell", Empty, {U'\u0645', 0, false, Elsewhere}, Pass, Empty},
    {"the character after a script's nine", Empty, {U'\u066A', 0, false, Elsewhere}, Pass, Empty},
    {"the character before the first zero", Empty, {U'/', 0, false, Elsewhere}, Pass, Empty},
    {"a digit-like sign that is no decimal digit", Empty, {U'\u2465', 0, false, Elsewhere}, Pass, Empty},
    {"Control with a Persian digit", Empty, {U'\u06F5', Control, false, Elsewhere}, Pass, Empty},
    {"a Persian digit typed with AltGr", Empty, {U'\u06F5', AltGraph, false, Elsewhere}, Taken, Played},
    // The character decides: a digit plays with the Shift or AltGr its layout
    // types it with (AZERTY, Czech; Lithuanian).
    {"a digit typed with Shift", Empty, {U'5', Shift, false, Elsewhere}, Taken, Played},
    {"a digit typed with AltGr", Empty, {U'5', AltGraph, false, OnButton}, Taken, Played},
    {"a digit typed with Shift and AltGr", Empty, {U'5', Shift | AltGraph, false, OnCell, 1}, Taken, Played},
    {"a keypad digit with Shift", Empty, {U'5', Shift | Keypad, false, Elsewhere}, Taken, Played},
    {"a symbol typed with Shift is no cell", Empty, {U'%', Shift, false, Elsewhere}, Pass, Empty},
    // Control, Alt and Meta leave any key to the platform.
    {"Control with a digit", Empty, {U'5', Control, false, Elsewhere}, Pass, Empty},
    {"Alt with a digit", Empty, {U'5', Alt, false, Elsewhere}, Pass, Empty},
    {"Meta with a digit", Empty, {U'5', Meta, false, Elsewhere}, Pass, Empty},
    {"Control and Alt with a digit", Empty, {U'5', Control | Alt, false, Elsewhere}, Pass, Empty},
    {"Control with a keypad digit", Empty, {U'5', Control | Keypad, false, Elsewhere}, Pass, Empty},
    {"Control with Space on a cell", Empty, {U' ', Control, false, OnCell, 5}, Pass, Empty},
    {"Alt with Return on a button", Empty, {Return, Alt, false, OnButton}, Pass, Empty},
    // Shift and AltGr with any other key leave it to the platform.
    {"Shift with an arrow on a cell", Empty, {Right, Shift, false, OnCell, 5}, Pass, Empty},
    {"Shift with Space on a cell", Empty, {U' ', Shift, false, OnCell, 5}, Pass, Empty},
    {"AltGr with Return on a cell", Empty, {Return, AltGraph, false, OnCell, 5}, Pass, Empty},
    {"Shift with Return on a button", Empty, {Return, Shift, false, OnButton}, Pass, Empty},
    // Arrows move among the cells and stop at the edges.
    {"left from the centre", Empty, {Left, 0, false, OnCell, 5}, FocusCell(4), Empty},
    {"right from the centre", Empty, {Right, 0, false, OnCell, 5}, FocusCell(6), Empty},
    {"up from the centre", Empty, {Up, 0, false, OnCell, 5}, FocusCell(2), Empty},
    {"down from the centre", Empty, {Down, 0, false, OnCell, 5}, FocusCell(8), Empty},
    {"left at the left edge", Empty, {Left, 0, false, OnCell, 4}, FocusCell(4), Empty},
    {"right at the right edge", Empty, {Right, 0, false, OnCell, 3}, FocusCell(3), Empty},
    {"up at the top", Empty, {Up, 0, false, OnCell, 2}, FocusCell(2), Empty},
    {"down at the bottom", Empty, {Down, 0, false, OnCell, 8}, FocusCell(8), Empty},
    {"down from a corner", Empty, {Down, 0, false, OnCell, 3}, FocusCell(6), Empty},
    {"up from a corner", Empty, {Up, 0, false, OnCell, 7}, FocusCell(4), Empty},
    {"a keypad arrow", Empty, {Left, Keypad, false, OnCell, 5}, FocusCell(4), Empty},
    {"a repeated arrow moves on", Empty, {Left, 0, true, OnCell, 6}, FocusCell(5), Empty},
    {"an arrow elsewhere", Empty, {Down, 0, false, Elsewhere}, Pass, Empty},
    // Home and End go to the ends of the focused cell's row, with Control to
    // the ends of the board.
    {"Home from the centre", Empty, {Home, 0, false, OnCell, 5}, FocusCell(4), Empty},
    {"End from the centre", Empty, {End, 0, false, OnCell, 5}, FocusCell(6), Empty},
    {"Home in the top row", Empty, {Home, 0, false, OnCell, 3}, FocusCell(1), Empty},
    {"End in the bottom row", Empty, {End, 0, false, OnCell, 7}, FocusCell(9), Empty},
    {"Home at the row's start stays", Empty, {Home, 0, false, OnCell, 7}, FocusCell(7), Empty},
    {"End at the row's end stays", Empty, {End, 0, false, OnCell, 3}, FocusCell(3), Empty},
    {"a keypad Home", Empty, {Home, Keypad, false, OnCell, 9}, FocusCell(7), Empty},
    {"a repeated End moves", Empty, {End, 0, true, OnCell, 4}, FocusCell(6), Empty},
    {"Control+Home from the last cell", Empty, {Home, Control, false, OnCell, 9}, FocusCell(1), Empty},
    {"Control+End from the first cell", Empty, {End, Control, false, OnCell, 1}, FocusCell(9), Empty},
    {"Control+End from the centre", Empty, {End, Control, false, OnCell, 5}, FocusCell(9), Empty},
    {"Control+Home on the keypad", Empty, {Home, Control | Keypad, false, OnCell, 6}, FocusCell(1), Empty},
    {"Shift+Home on a cell", Empty, {Home, Shift, false, OnCell, 5}, Pass, Empty},
    {"Alt+End on a cell", Empty, {End, Alt, false, OnCell, 5}, Pass, Empty},
    {"Control+Shift+Home on a cell", Empty, {Home, Control | Shift, false, OnCell, 5}, Pass, Empty},
    {"Control+Alt+End on a cell", Empty, {End, Control | Alt, false, OnCell, 5}, Pass, Empty},
    {"Control+Meta+Home on a cell", Empty, {Home, Control | Meta, false, OnCell, 5}, Pass, Empty},
    {"Control with an arrow on a cell", Empty, {Right, Control, false, OnCell, 5}, Pass, Empty},
    {"Home elsewhere", Empty, {Home, 0, false, Elsewhere}, Pass, Empty},
    {"Control+End elsewhere", Empty, {End, Control, false, Elsewhere}, Pass, Empty},
    {"Control+Home on a button", Empty, {Home, Control, false, OnButton, 0, 1, 2}, Pass, Empty},
    // Arrows move along the buttons and stop at the ends.
    {"Right from the first button", Empty, {Right, 0, false, OnButton, 0, 1, 2}, FocusButton(2), Empty},
    {"Down from the first button", Empty, {Down, 0, false, OnButton, 0, 1, 2}, FocusButton(2), Empty},
    {"Left from the last button", Empty, {Left, 0, false, OnButton, 0, 2, 2}, FocusButton(1), Empty},
    {"Up from the last button", Empty, {Up, 0, false, OnButton, 0, 2, 2}, FocusButton(1), Empty},
    {"Right on the last button stays", Empty, {Right, 0, false, OnButton, 0, 2, 2}, FocusButton(2), Empty},
    {"Down on the last button stays", Empty, {Down, 0, false, OnButton, 0, 3, 3}, FocusButton(3), Empty},
    {"Left on the first button stays", Empty, {Left, 0, false, OnButton, 0, 1, 2}, FocusButton(1), Empty},
    {"Up on the first button stays", Empty, {Up, 0, false, OnButton, 0, 1, 3}, FocusButton(1), Empty},
    {"Right from a middle button", Empty, {Right, 0, false, OnButton, 0, 2, 3}, FocusButton(3), Empty},
    {"a keypad arrow on a button", Empty, {Left, Keypad, false, OnButton, 0, 2, 2}, FocusButton(1), Empty},
    {"a repeated arrow on a button moves on", Empty, {Right, 0, true, OnButton, 0, 1, 3}, FocusButton(2), Empty},
    {"Shift with an arrow on a button", Empty, {Right, Shift, false, OnButton, 0, 1, 2}, Pass, Empty},
    {"Control with an arrow on a button", Empty, {Left, Control, false, OnButton, 0, 2, 2}, Pass, Empty},
    {"an arrow on a button of no place", Empty, {Right, 0, false, OnButton, 0, 0, 2}, Pass, Empty},
    {"an arrow on a button past the last", Empty, {Left, 0, false, OnButton, 0, 3, 2}, Pass, Empty},
    {"Home on a button", Empty, {Home, 0, false, OnButton, 0, 2, 2}, Pass, Empty},
    // Space and Return press a focused cell once, however long held.
    {"Space on a cell plays it", Empty, {U' ', 0, false, OnCell, 5}, Taken, Played},
    {"Return on a cell plays it", Empty, {Return, 0, false, OnCell, 5}, Taken, Played},
    {"keypad Enter on a cell plays it", Empty, {Return, Keypad, false, OnCell, 5}, Taken, Played},
    {"a repeated Space on a cell is held", Empty, {U' ', 0, true, OnCell, 5}, Taken, Empty},
    {"a repeated Return on a cell is held", Empty, {Return, 0, true, OnCell, 5}, Taken, Empty},
    // Return presses a focused button once; Space is the button's own.
    {"Return on a button presses it", Empty, {Return, 0, false, OnButton}, Press, Empty},
    {"keypad Enter on a button presses it", Empty, {Return, Keypad, false, OnButton}, Press, Empty},
    {"a held Return on a button is swallowed", Empty, {Return, 0, true, OnButton}, Taken, Empty},
    {"Space on a button", Empty, {U' ', 0, false, OnButton}, Pass, Empty},
    {"Return elsewhere", Empty, {Return, 0, false, Elsewhere}, Pass, Empty},
    {"Space elsewhere", Empty, {U' ', 0, false, Elsewhere}, Pass, Empty},
    {"Tab on a cell", Empty, {U'\t', 0, false, OnCell, 5}, Pass, Empty},
    // A key that plays a cell the game would not take is still the game's.
    {"Space on a taken cell", Played, {U' ', 0, false, OnCell, 5}, Taken, Played},
    {"Return on the computer's cell", Played, {Return, 0, false, OnCell, 1}, Taken, Played},
    {"a digit after the computer's line", "000XX....", {U'9', 0, false, Elsewhere}, Taken, "000XX...."},
    {"Space after the computer's line", "000XX....", {U' ', 0, false, OnCell, 9}, Taken, "000XX...."},
};
// clang-format on

void PrintTo(const KeyCase& key, std::ostream* os) {
  *os << key.name;
}

class GameFlowKeys : public GameFlowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GameFlowKeys, MeanWhatTheySay) {
  const KeyCase& key = GetParam();
  Start(key.start);
  const KeyAnswer answer = flow.Key(key.press);
  EXPECT_EQ(answer.kind, key.answer.kind);
  EXPECT_EQ(answer.cell, key.answer.cell);
  EXPECT_EQ(answer.button, key.answer.button);
  EXPECT_EQ(Board(), key.board);
  // Only a move is announced: a repeat says nothing again.
  EXPECT_EQ(flow.Announcement().empty(), Board() == key.start);
}

INSTANTIATE_TEST_SUITE_P(GameFlow, GameFlowKeys, ::testing::ValuesIn(KeyCases),
                         [](const auto& info) { return TestName(info.param.name); });

// Debian's copy of the Unicode character database (package unicode-data),
// which the tests' build dependencies install.
constexpr char UnicodeData[] = "/usr/share/unicode/UnicodeData.txt";

// The zeros of the digit runs added after Unicode 15.0, the version of
// Debian 12's data: Garay, Myanmar Pao and Eastern Pwo Karen, Sunuwar,
// Tolong Siki, Gurung Khema, Kirat Rai, outlined digits, Ol Onal.
constexpr char32_t NewerDigitZeros[] = {0x10D40, 0x116D0, 0x116DA, 0x11BF0, 0x11DE0,
                                        0x16130, 0x16D70, 0x1CCF0, 0x1E5F1};

// Every decimal digit (general category Nd) of every script plays the cell of
// its value, its zero nothing; every other character listed plays nothing.
TEST_F(GameFlowTest, EveryScriptsDigitsAndNothingElsePlay) {
  std::ifstream file(UnicodeData);
  ASSERT_TRUE(file) << UnicodeData << " is missing: install the package unicode-data";
  // Each character's decimal value, -1 for a character that is no digit.
  std::map<char32_t, int> values;
  for (std::string line; std::getline(file, line);) {
    // code;name;category;combining class;bidi class;decomposition;decimal value;...
    std::vector<std::string> fields;
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
      end = line.find(';', start);
      fields.push_back(line.substr(start, end - start));
    }
    ASSERT_GT(fields.size(), 6U) << line;
    values[static_cast<char32_t>(std::stoul(fields[0], nullptr, 16))] = fields[2] == "Nd" ? std::stoi(fields[6]) : -1;
  }
  ASSERT_GT(values.size(), 30000U) << UnicodeData << " is not the whole database";
  for (const char32_t zero : NewerDigitZeros) {
    for (int value = 0; value <= 9; ++value) {
      values.emplace(zero + value, value);
    }
  }

  std::vector<std::string> wrong;
  for (const auto& [key, value] : values) {
    Start();
    const KeyAnswer answer = flow.Key({key, 0, false, Elsewhere});
    const std::string board = Board();
    const bool right = value >= 1 ? answer.kind == Taken.kind && board[value - 1] == 'X' &&
                                        std::count(board.begin(), board.end(), 'X') == 1
                                  : answer.kind == Pass.kind && board == Empty;
    if (!right) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(key));
      wrong.push_back(std::string(code) + " (value " + std::to_string(value) + ") gave " + board);
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " characters play wrongly, the first: " << wrong.front();
}

TEST_F(GameFlowTest, BeforeTheFirstGameADigitIsTakenAndPlaysNothing) {
  EXPECT_EQ(flow.Key({U'5'}).kind, KeyAnswer::Kind::Taken);
  EXPECT_EQ(Board(), ".........");
  EXPECT_EQ(flow.Announcement(), "");
}

TEST_F(GameFlowTest, SetBoardTakesOnlyBoards) {
  Start("X...0....");
  for (const char* text : {"", "X...0...", "X...0.....", "X...O....", "x...0...."}) {
    EXPECT_FALSE(GameFlowSetup::SetBoard(flow, text)) << text;
  }
  EXPECT_EQ(Board(), "X...0....");
  EXPECT_EQ(flow.Status(), "let's play");
}

// A board put in place is no move: the opening it replaces is not told again.
TEST_F(GameFlowTest, ASetBoardHasNothingToSay) {
  flow.ComputerFirst();
  ASSERT_TRUE(GameFlowSetup::SetBoard(flow, "..0......"));
  EXPECT_EQ(flow.Announcement(), "");
  EXPECT_EQ(flow.Status(), "let's play");
}

TEST_F(GameFlowTest, ABoardWithTheComputersLineIsAFinishedGame) {
  Start("000XX....");
  EXPECT_FALSE(flow.PlayCell(9));
  ASSERT_TRUE(GameFlowSetup::SetBoard(flow, "00.XX...."));
  EXPECT_TRUE(flow.PlayCell(9));
}

// A game, longest search and longest texts included, touches no heap once
// the flow exists.
TEST_F(GameFlowTest, AWholeGameAllocatesNothing) {
  const long before = AllocationCount();
  flow.PlayerFirst();
  Play("8");
  flow.PlayerFirst();
  Play("5236");
  flow.ComputerFirst();
  Play("123456789");
  EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
