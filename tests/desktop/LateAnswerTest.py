#!/usr/bin/python3
"""A screen reader that answers too late never changes the game.

usage: LateAnswerTest.py GAME

While a screen reader listens, Qt's accessibility bridge holds every key of
the game until the screen reader says whether the key is its own command, and
waits 100 ms for that answer. Here, in a private desktop session, a keystroke
listener stands in for Orca: it takes keypad Enter (Orca's "where am I") as
its own, but answers only once the game has warned that the answer is late;
it leaves every other key to the game at once. Keys come from the X server,
as typed. A game in progress must stay as it was through the late commands,
and digits, Return and Space must play.

Exits 77 when a program the session needs is missing, unless
TICTACTOE_REQUIRE_DESKTOP_TESTS=1, where that is a failure.
"""

import os
import select
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # the session helpers come from the source tree: leave it as it is
from ScreenReaderTest import Reader, check, run

TIMEOUT_WARNING = b"QSpiApplication::keyEventError"
KP_ENTER, RETURN, TAB, LEFT, RIGHT, DOWN = 0xFF8D, 0xFF0D, 0xFF09, 0xFF51, 0xFF53, 0xFF54


class GameErrors:
    """The game's standard error as it comes; counts the time-out warnings."""

    def __init__(self, game):
        self.game = game
        self.text = b""

    def timeouts(self):
        """The warnings so far, with what the game has written meanwhile."""
        self._read(0)
        return self.text.count(TIMEOUT_WARNING)

    def block_until(self, count, timeout=20):
        """Returns once the game has warned `count` times; runs no event loop."""
        deadline = time.monotonic() + timeout
        while self.text.count(TIMEOUT_WARNING) < count:
            if not self._read(deadline - time.monotonic()):
                raise AssertionError("the game warned of %d time-outs, not %d"
                                     % (self.text.count(TIMEOUT_WARNING), count))

    def _read(self, wait):
        """Reads what the game wrote, waiting up to `wait` seconds; False if nothing."""
        if not select.select([self.game.stderr], [], [], max(0, wait))[0]:
            return False
        chunk = os.read(self.game.stderr.fileno(), 4096)
        self.text += chunk
        return bool(chunk)


class LateScreenReader:
    """Takes keypad Enter as its own, and answers it only once the game gave up."""

    def __init__(self, reader, errors):
        Atspi = reader.Atspi
        self.reader = reader
        self.errors = errors
        self.answered = 0  # key presses and releases
        self.late = 0  # of them keypad Enter
        self.listener = Atspi.DeviceListener.new(self._key)
        kinds = (1 << Atspi.EventType.KEY_PRESSED_EVENT) | (1 << Atspi.EventType.KEY_RELEASED_EVENT)
        sync = Atspi.KeyListenerSyncType.SYNCHRONOUS | Atspi.KeyListenerSyncType.CANCONSUME
        for mask in range(256):  # every combination of modifiers, as Orca registers
            Atspi.register_keystroke_listener(self.listener, None, mask, kinds, sync)

    def _key(self, event):
        self.answered += 1
        if event.id != KP_ENTER:
            return False
        # Only keypad Enter times out, so the game's warnings count these.
        self.late += 1
        self.errors.block_until(self.late)
        return True

    def type(self, keysym):
        """Types a key and waits for the answers to its press and release.

        Generating a key is a call to the registry that waits, and the registry
        asks this listener about the key meanwhile: a second key typed before
        the answers would leave the first one unanswered.
        """
        Atspi = self.reader.Atspi
        before = self.answered
        Atspi.generate_keyboard_event(keysym, None, Atspi.KeySynthType.SYM)
        self.reader.wait_for("the answers to key %#x" % keysym, lambda: self.answered == before + 2)
        # A key answered at once can still miss the 100 ms on a loaded machine.
        check(self.errors.timeouts() == self.late,
              "the game gave up on %d keys, %d of them answered at once: the machine is too slow"
              % (self.errors.timeouts(), self.errors.timeouts() - self.late))


def play(reader, errors):
    Atspi = reader.Atspi
    app = reader.wait_for("the game on the accessibility bus", reader.app)
    board = reader.wait_for("the board", lambda: reader.find(app, Atspi.Role.PANEL, "board"))
    cells = [board.get_child_at_index(i) for i in range(9)]
    status = reader.find(app, Atspi.Role.STATUS_BAR)
    start = reader.find(app, Atspi.Role.PUSH_BUTTON, "new game - player first")
    screen_reader = LateScreenReader(reader, errors)

    def board_text():
        marks = {"empty": ".", "X": "X", "0": "0"}
        return "".join(marks[cell.get_name().split(": ")[1]] for cell in cells)

    def type_key(keysym, what, replies):
        """Types a key that plays, and waits for the computer's reply."""
        del reader.events[:]
        screen_reader.type(keysym)
        reader.wait_for("the reply to " + what, lambda: len(reader.notifications()) == 1)
        check(reader.notifications() == [replies], "after %s: %r" % (what, reader.notifications()))

    # A click starts the game and leaves the pointer on the window: without a
    # window manager, X gives the keys to the window under the pointer.
    where = start.get_extents(Atspi.CoordType.SCREEN)
    Atspi.generate_mouse_event(where.x + where.width // 2, where.y + where.height // 2, "b1c")
    reader.wait_for("a new game", lambda: reader.notifications() == ["let's play"])
    check(Atspi.Component.grab_focus(start), "the button takes no focus")
    type_key(ord("5"), "digit 5", "computer plays cell 1, COMPUTER moves after 438 combinations")
    before = board_text(), status.get_name()
    check(before == ("0...X....", "COMPUTER moves after 438 combinations"),
          "before: %r" % (before,))

    # Orca's "where am I", three times.
    for _ in range(3):
        screen_reader.type(KP_ENTER)
    check(screen_reader.late == 6, "%d late answers" % screen_reader.late)
    after = board_text(), status.get_name()
    check(after == before, "after the commands: %r" % (after,))

    # Keys go to the game in order, so the next reply comes after anything the
    # commands could have done.
    type_key(ord("9"), "digit 9", "computer plays cell 3, COMPUTER moves after 62 combinations")
    check(board_text() == "0.0.X...X", "after the commands and digit 9: %s" % board_text())
    # To the board and right, to cell 2; then down and left, to cell 4.
    for keysym in (TAB, TAB, RIGHT):
        screen_reader.type(keysym)
    type_key(RETURN, "Return on cell 2",
             "computer plays cell 8, COMPUTER moves after 22 combinations")
    for keysym in (DOWN, LEFT):
        screen_reader.type(keysym)
    type_key(ord(" "), "Space on cell 4",
             "computer plays cell 6, COMPUTER moves after 1 combinations")
    check(board_text() == "0X0XX0.0X", "at the end: %s" % board_text())


if __name__ == "__main__":
    sys.exit(run(__doc__, lambda game: play(Reader(game), GameErrors(game)),
                 "late answers of a screen reader changed nothing; the game's keys played",
                 stderr=subprocess.PIPE))
