// The page's view of the game: plain C functions over one GameFlow, so that
// the page needs no generated glue. Texts are returned as pointers to
// NUL-terminated UTF-8 in the module's memory, valid until the next call.

#include <emscripten/emscripten.h>

#include <array>
#include <string_view>

#include "GameFlow.h"

namespace {

// Made once and never destroyed: a page has no exit at which to run a
// destructor, and registering one would pull the C library's exit code in.
GameFlow& Flow() {
  static GameFlow& flow = *new GameFlow;
  return flow;
}

// The flow's views need not end in a NUL; a copy here always does. The
// longest text of the game is far shorter than the buffer.
const char* Terminated(std::string_view text) {
  static std::array<char, 128> buffer;
  const std::size_t length = text.copy(buffer.data(), buffer.size() - 1);
  buffer[length] = '\0';
  return buffer.data();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void game_player_first() { Flow().PlayerFirst(); }
EMSCRIPTEN_KEEPALIVE void game_computer_first() { Flow().ComputerFirst(); }
EMSCRIPTEN_KEEPALIVE int game_play_cell(int cell) { return Flow().PlayCell(cell) ? 1 : 0; }

// A key with its GameKey modifier bits, whether it repeats, and where the
// focus was (a KeyFocus; cell 1 to 9 with KeyFocus::Cell; with
// KeyFocus::Button, which of how many buttons). The answer comes back as one
// number: its kind in the low byte, its cell in the next, its button above.
EMSCRIPTEN_KEEPALIVE int game_key(char32_t key, unsigned modifiers, int repeat, int focus, int cell,
                                  int button, int buttons) {
  const KeyAnswer answer = Flow().Key({.key = key,
                                       .modifiers = modifiers,
                                       .repeat = repeat != 0,
                                       .focus = static_cast<KeyFocus>(focus),
                                       .cell = cell,
                                       .button = button,
                                       .buttons = buttons});
  return static_cast<int>(answer.kind) | answer.cell << 8 | answer.button << 16;
}

EMSCRIPTEN_KEEPALIVE int game_grid_shown() { return Flow().GridShown() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* game_cell_text(int cell) { return Terminated(Flow().CellText(cell)); }
EMSCRIPTEN_KEEPALIVE const char* game_cell_name(int cell) { return Terminated(Flow().CellName(cell)); }
EMSCRIPTEN_KEEPALIVE const char* game_status() { return Terminated(Flow().Status()); }
EMSCRIPTEN_KEEPALIVE const char* game_announcement() { return Terminated(Flow().Announcement()); }

}
