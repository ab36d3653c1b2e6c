#!/usr/bin/python3
"""A screen reader that answers late never changes the game, and loses none of its keys.

usage: LateAnswerTest.py GAME

While a screen reader listens, the game asks it, through the accessibility
bus's registry, whether each key press and release is one of its commands.
Here, in a private desktop session, a keystroke listener on that bus stands
in for Orca on a busy machine: it answers every question a second late, ten
times as long as Qt's own bridge waits and twice as long as GTK's, and takes
keypad Enter (Orca's "where am I") as its own. Keys come from the X server,
as typed, and some are typed while the answers to others are still out. A
game in progress must stay as it was through the commands, the very first
keys the game hears among them, when it cannot yet know that a screen
reader listens; and every digit, Return, Space, Tab and arrow must play
once, on its first press, and a digit held with Shift, Ctrl, Alt or Super
not at all. Each key reaches the screen reader as what it typed (a digit)
or by its name (the others), says which, and with the modifiers held.

Exits 77 when a program the session needs is missing, unless
TICTACTOE_REQUIRE_DESKTOP_TESTS=1, where that is a failure.
"""

import sys

sys.dont_write_bytecode = True  # the session helpers come from the source tree: leave it as it is
from DesktopSession import Keyboard, Reader, check, run

LATE_MS = 1000
KP_ENTER, RETURN, TAB, LEFT, RIGHT, DOWN = 0xFF8D, 0xFF0D, 0xFF09, 0xFF51, 0xFF53, 0xFF54
SHIFT_L, CONTROL_L, ALT_L, SUPER_L, CAPS_LOCK = 0xFFE1, 0xFFE3, 0xFFE9, 0xFFEB, 0xFFE5
AMPERSAND = 0x26  # Shift+7 on the X server's US layout
KEY_PRESSED, KEY_RELEASED = 0, 1
# AT-SPI's modifier bits.
SHIFT, SHIFT_LOCK, CONTROL, ALT, META = 1 << 0, 1 << 1, 1 << 2, 1 << 3, 1 << 4

REGISTRY = "org.a11y.atspi.Registry"
CONTROLLER = "/org/a11y/atspi/registry/deviceeventcontroller"
LISTENER_PATH = "/org/example/LateScreenReader"
LISTENER_XML = """
<node>
  <interface name="org.a11y.atspi.DeviceEventListener">
    <method name="NotifyEvent">
      <arg direction="in" type="(uiuuisb)"/>
      <arg direction="out" type="b"/>
    </method>
  </interface>
</node>"""


def accessibility_bus():
    """A connection of its own to the session's accessibility bus."""
    from gi.repository import Gio, GLib

    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1,
                                None).unpack()[0]
    flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
             | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    return Gio.DBusConnection.new_for_address_sync(address, flags, None, None)


class ListenerCounts:
    """Watches the accessibility bus for the registry's news of keystroke
    listeners and for the game's questions how many there are."""

    def __init__(self):
        from gi.repository import Gio, GLib

        self.seen = []  # "change" (a listener registered or deregistered) or "count"
        self.bus = accessibility_bus()
        self.bus.add_filter(self._seen)
        rules = ["type='signal',member='KeystrokeListenerRegistered'",
                 "type='signal',member='KeystrokeListenerDeregistered'",
                 "type='method_call',member='GetKeystrokeListeners'"]
        self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus.Monitoring", "BecomeMonitor",
                           GLib.Variant("(asu)", (rules, 0)), None, Gio.DBusCallFlags.NONE, -1,
                           None)

    def _seen(self, bus, message, incoming):
        # Called on GDBus's own thread; a counter's step is safe there. The
        # copies a monitor gets are for no one else; the rest (the reply to
        # BecomeMonitor) go on.
        member = message.get_member()
        if member == "GetKeystrokeListeners":
            self.seen.append("count")
        elif member in ("KeystrokeListenerRegistered", "KeystrokeListenerDeregistered"):
            self.seen.append("change")
        else:
            return message
        return None

    def counts_since(self, start):
        return self.seen[start:].count("count")

    def too_many(self):
        """Counts beyond one for the first key and one for each change
        after it (a burst of changes may share one), or None."""
        seen = list(self.seen)
        if "count" not in seen:
            return "no count at all"
        after_first = seen[seen.index("count"):]
        counts, changes = after_first.count("count"), after_first.count("change")
        return None if counts <= 1 + changes else "%d counts for %d changes" % (counts, changes)


class LateScreenReader:
    """A keystroke listener that answers each key LATE_MS after it was asked.

    It speaks to the registry over a connection of its own, so that it can
    hold an answer without holding up anything else of the test.
    """

    def __init__(self):
        from gi.repository import Gio, GLib

        self.Gio, self.GLib = Gio, GLib
        self.bus = accessibility_bus()
        interface = Gio.DBusNodeInfo.new_for_xml(LISTENER_XML).interfaces[0]
        self.bus.register_object(LISTENER_PATH, interface, self._asked, None, None)
        self.asked = []  # (press or release, keysym), in the order asked
        self.presses = []  # (keysym, modifiers, name or text, whether that is text)
        self.answered = 0
        # Keys pressed and released (a bit mask, whatever the registry's
        # introspection says); synchronous and able to take a key, as Orca
        # registers. The registry passes on a key only to a listener for
        # exactly its modifiers, so there is one for each set the test
        # holds, as Orca has one for each set it knows.
        self.register((0, SHIFT, CONTROL, ALT, META))

    def register(self, modifier_sets, at_once=False):
        """A listener for the keys held with each set of modifiers; at once:
        all sent before the registry answers any."""
        kinds = (1 << KEY_PRESSED) | (1 << KEY_RELEASED)
        for modifiers in modifier_sets:
            listener = (LISTENER_PATH, [], modifiers, kinds, (True, True, False))
            call = (REGISTRY, CONTROLLER, "org.a11y.atspi.DeviceEventController",
                    "RegisterKeystrokeListener", self.GLib.Variant("(oa(iisi)uu(bbb))", listener),
                    self.GLib.VariantType("(b)"), self.Gio.DBusCallFlags.NONE, -1, None)
            if at_once:
                self.bus.call(*call, None, None)
            else:
                self.bus.call_sync(*call)

    def _asked(self, bus, sender, path, interface, method, parameters, invocation):
        kind, keysym, _, modifiers, _, string, is_text = parameters.unpack()[0]
        self.asked.append((kind, keysym))
        if kind == KEY_PRESSED:
            self.presses.append((keysym, modifiers, string, is_text))

        def answer():
            invocation.return_value(self.GLib.Variant("(b)", (keysym == KP_ENTER,)))
            self.answered += 1
            return False

        self.GLib.timeout_add(LATE_MS, answer)

    def all_answered(self):
        return self.answered == len(self.asked)


def play(reader):
    Atspi = reader.Atspi
    app = reader.wait_for("the game on the accessibility bus", reader.app)
    board = reader.wait_for("the board", lambda: reader.find(app, Atspi.Role.TABLE, "board"))
    cells = [board.get_child_at_index(i) for i in range(9)]
    status = reader.find(app, Atspi.Role.STATUS_BAR)
    start = reader.find(app, Atspi.Role.PUSH_BUTTON, "new game - player first")
    counts = ListenerCounts()
    screen_reader = LateScreenReader()
    keyboard = Keyboard()

    def board_text():
        marks = {"empty": ".", "X": "X", "0": "0"}
        return "".join(marks[cell.get_name().split(": ")[1]] for cell in cells)

    def reply_after(what, replies):
        """Waits for the computer's reply to the move typed last."""
        reader.wait_for("the reply to " + what, lambda: reader.notifications())
        check(reader.notifications() == [replies], "after %s: %r" % (what, reader.notifications()))
        del reader.events[:]

    def click(element):
        where = element.get_extents(Atspi.CoordType.SCREEN)
        Atspi.generate_mouse_event(where.x + where.width // 2, where.y + where.height // 2, "b1c")

    # Clicks start the game and play cell 5, and leave the pointer on the
    # window: without a window manager, X gives the keys to the window under
    # the pointer. No key yet, so the game has not yet asked the registry
    # whether anyone listens.
    click(start)
    reader.wait_for("a new game", lambda: reader.notifications() == ["let's play"])
    check(Atspi.Component.grab_focus(start), "the button takes no focus")
    del reader.events[:]
    click(cells[4])
    reply_after("cell 5", "computer plays cell 1, COMPUTER moves after 438 combinations")
    before = board_text(), status.get_name()
    check(before == ("0...X....", "COMPUTER moves after 438 combinations"),
          "before: %r" % (before,))

    # Orca's "where am I", three times on the focused "new game" button, and
    # the digit typed while the answers to them are still out. Keys go to the
    # game in the order typed, so the digit's reply comes after anything the
    # commands could have done.
    keyboard.type(KP_ENTER, KP_ENTER, KP_ENTER, ord("9"))
    reply_after("digit 9", "computer plays cell 3, COMPUTER moves after 62 combinations")
    check(board_text() == "0.0.X...X", "after the commands and digit 9: %s" % board_text())
    reader.wait_for("the answers to the commands", screen_reader.all_answered)
    enters = [kind for kind, keysym in screen_reader.asked if keysym == KP_ENTER]
    check(enters == [KEY_PRESSED, KEY_RELEASED] * 3, "asked about keypad Enter: %r" % enters)
    nine = [press for press in screen_reader.presses if press[0] == ord("9")]
    check(nine == [(ord("9"), 0, "9", True)], "digit 9 reached the screen reader as %r" % nine)

    # To the board and right, to cell 2; then down and left, to cell 4.
    keyboard.type(TAB, TAB, RIGHT, RETURN)
    reply_after("Return on cell 2", "computer plays cell 8, COMPUTER moves after 22 combinations")
    # Digit 7 with each modifier held, cell 7 free: none of them is a move,
    # so the next reply is the one to Space. A modifier's own press comes
    # before it is held. (The registry adds bits of its own above AT-SPI's.)
    first = len(screen_reader.presses)
    for modifier in (SHIFT_L, CONTROL_L, ALT_L, SUPER_L):
        keyboard.type(ord("7"), held=(modifier,))
    # More listeners at once, as a screen reader registers them when it
    # starts: the game hears of the later ones while it counts the first,
    # and counts again after.
    start = len(counts.seen)
    screen_reader.register((SHIFT | CONTROL, SHIFT | ALT, CONTROL | ALT), at_once=True)
    reader.wait_for("a count of the new listeners", lambda: counts.counts_since(start) > 1)
    keyboard.type(DOWN, LEFT, ord(" "))
    reply_after("Space on cell 4", "computer plays cell 6, COMPUTER moves after 1 combinations")
    check(board_text() == "0X0XX0.0X", "at the end: %s" % board_text())
    # Every key asked about once, each a press and a release.
    keys = 11 + 4 * 2
    reader.wait_for("the last answers",
                    lambda: len(screen_reader.asked) >= 2 * keys and screen_reader.all_answered())
    check(len(screen_reader.asked) == 2 * keys, "asked %d times" % len(screen_reader.asked))
    held = [(keysym, modifiers & 0xFF)
            for keysym, modifiers, _, _ in screen_reader.presses[first:first + 8]]
    check(held == [(SHIFT_L, 0), (AMPERSAND, SHIFT), (CONTROL_L, 0), (ord("7"), CONTROL),
                   (ALT_L, 0), (ord("7"), ALT), (SUPER_L, 0), (ord("7"), META)],
          "the keys held with modifiers reached the screen reader as %r" % held)
    # The game counts the listeners when the first key comes and once for
    # each change the registry tells of (a burst of them may share a count):
    # not for every key, nor on and on.
    check(counts.too_many() is None, "the listeners counted: %s" % counts.too_many())
    # A name is a word; what these keys type is one character.
    named = [string for _, _, string, is_text in screen_reader.presses
             if is_text and len(string) > 1]
    check(not named, "named keys that reached the screen reader as text: %r" % named)

    # Caps Lock, last, as it stays on: the keys after it reach the screen
    # reader with it held, its own press before.
    screen_reader.register((SHIFT_LOCK, CONTROL | SHIFT_LOCK))
    first = len(screen_reader.presses)
    keyboard.type(CAPS_LOCK)
    keyboard.type(ord("7"), held=(CONTROL_L,))
    reader.wait_for("the keys after Caps Lock", lambda: len(screen_reader.presses) >= first + 3)
    locked = [(keysym, modifiers & 0xFF)
              for keysym, modifiers, _, _ in screen_reader.presses[first:]]
    check(locked == [(CAPS_LOCK, 0), (CONTROL_L, SHIFT_LOCK), (ord("7"), CONTROL | SHIFT_LOCK)],
          "the keys after Caps Lock reached the screen reader as %r" % locked)


if __name__ == "__main__":
    sys.exit(run(__doc__, lambda game: play(Reader(game)),
                 "a screen reader's late answers changed nothing; each key played once"))
