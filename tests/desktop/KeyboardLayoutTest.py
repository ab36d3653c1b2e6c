#!/usr/bin/python3
"""Digits typed as each keyboard layout types them play their cell.

usage: KeyboardLayoutTest.py GAME

In a private desktop session (see ScreenReaderTest.py), switches the X
server's layout with setxkbmap and presses the physical top-row keys through
XTest, as a person on that layout does: the "5" key alone (US, German),
with Shift (French and Belgian AZERTY, Czech), with AltGr (Lithuanian,
whose "5" key types "į" alone), or as another script's digit (Persian,
Devanagari, Arabic-Indic).
Each starts a new game and must play cell 5. Control, Alt and Super with the
key, and US Shift with it ("%"), must play nothing: a plain digit typed
after them shows that they left the game as it was. The board and the
computer's reply are read through AT-SPI. Last, under Russian alone, Alt
and the M key, then the N and P keys, must start a new game from the menus.

Exits 77 when a program the session needs is missing, unless
TICTACTOE_REQUIRE_DESKTOP_TESTS=1, where that is a failure.
"""

import subprocess
import sys

sys.dont_write_bytecode = True  # the session helpers come from the source tree: leave it as it is
from LateAnswerTest import Keyboard
from ScreenReaderTest import OPENINGS, Reader, check, run

SHIFT, CONTROL, ALT, SUPER, ALTGR = 0xFFE1, 0xFFE3, 0xFFE9, 0xFFEB, 0xFE03
FIVE, NINE = 0x35, 0x39
PARENLEFT, RCARON, IOGONEK = 0x28, 0x1F8, 0x3E7
FARSI_5, DEVANAGARI_5, ARABIC_5 = 0x10006F5, 0x100096B, 0x1000665
# The M, N and P keys under Russian, which types no Latin letter.
CYRILLIC_SOFTSIGN, CYRILLIC_TE, CYRILLIC_ZE = 0x6D8, 0x6D4, 0x6DA

# (layout, the keysym of the top-row "5" key as the layout labels it, the
# modifiers held for its digit)
PLAYS = [
    ("us", FIVE, ()),
    ("de", FIVE, ()),
    ("fr", PARENLEFT, (SHIFT,)),
    ("be", PARENLEFT, (SHIFT,)),
    ("cz", RCARON, (SHIFT,)),
    ("lt", IOGONEK, (ALTGR,)),
    ("ir", FARSI_5, ()),
    ("in", DEVANAGARI_5, ()),
    ("ara -variant digits", ARABIC_5, ()),
]
# (what, layout, keysym, held) that must play nothing.
PLAYS_NOTHING = [
    ("Control+5", "us", FIVE, (CONTROL,)),
    ("Alt+5", "us", FIVE, (ALT,)),
    ("Super+5", "us", FIVE, (SUPER,)),
    ("US Shift+5, a percent sign", "us", FIVE, (SHIFT,)),
    ("AZERTY's 5 key alone, a parenthesis", "fr", PARENLEFT, ()),
    ("Control and Persian's 5 key", "ir", FARSI_5, (CONTROL,)),
]


def reply(cell):
    """What the game announces after the person opens in `cell`."""
    return next(said for opened, _, _, said in OPENINGS if opened == cell)


def play(reader):
    Atspi = reader.Atspi
    app = reader.wait_for("the game on the accessibility bus", reader.app)
    board = reader.wait_for("the board", lambda: reader.find(app, Atspi.Role.TABLE, "board"))
    cells = [board.get_child_at_index(i) for i in range(9)]
    start = reader.find(app, Atspi.Role.PUSH_BUTTON, "new game - player first")

    def board_text():
        marks = {"empty": ".", "X": "X", "0": "0"}
        return "".join(marks[cell.get_name().split(": ")[1]] for cell in cells)

    def use_layout(layout):
        """Switches the X server's layout; returns a keyboard that knows it
        (Xlib keeps the keymap it first read for as long as its connection)."""
        subprocess.run(["setxkbmap"] + layout.split(), check=True)
        return Keyboard()

    def new_game():
        del reader.events[:]
        reader.press(start)
        reader.wait_for("a new game", lambda: reader.notifications() == ["let's play"])
        del reader.events[:]

    def typed(what, cell):
        reader.wait_for("the reply to " + what, lambda: len(reader.notifications()) == 1)
        check(reader.notifications() == [reply(cell)], "after %s: %r" % (what, reader.notifications()))
        mine = "".join("X" if mark == "X" else "." for mark in board_text())
        check(mine == "".join("X" if i + 1 == cell else "." for i in range(9)),
              "after %s the board is %s" % (what, board_text()))

    # A click leaves the pointer on the window: without a window manager, X
    # gives the keys to the window under the pointer.
    where = start.get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(where.x + where.width // 2, where.y + where.height // 2, "b1c")
    reader.wait_for("the click's new game", lambda: reader.notifications() == ["let's play"])
    check(Atspi.Component.grab_focus(start), "the button takes no focus")

    for layout, keysym, held in PLAYS:
        keyboard = use_layout(layout)
        new_game()
        keyboard.type(keysym, held=held)
        typed("the 5 key on layout %s" % layout, 5)

    for what, layout, keysym, held in PLAYS_NOTHING:
        keyboard = use_layout(layout)
        new_game()
        keyboard.type(keysym, held=held)
        use_layout("us").type(NINE)
        typed("%s and then 9" % what, 9)

    # With Russian alone, Alt and the M key, then N and P, choose main > new
    # game > player first by the keys' places: the game in play gives way.
    keyboard = use_layout("us")
    new_game()
    keyboard.type(FIVE)
    typed("the 5 key before the menus", 5)
    del reader.events[:]
    keyboard = use_layout("ru")
    keyboard.type(CYRILLIC_SOFTSIGN, held=(ALT,))
    keyboard.type(CYRILLIC_TE, CYRILLIC_ZE)
    reader.wait_for("a new game from the menus", lambda: reader.notifications() == ["let's play"])
    check(board_text() == ".........", "after Alt+M, N, P under ru the board is %s" % board_text())


if __name__ == "__main__":
    sys.exit(run(__doc__, lambda game: play(Reader(game)),
                 "each layout's digits played their cell; Control, Alt, Super and symbols did not; "
                 "the menus opened by their keys under Russian",
                 needs=["setxkbmap"]))
