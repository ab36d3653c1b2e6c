#!/usr/bin/python3
"""What a screen reader reads of the game, through AT-SPI, as Orca reads it.

usage: ScreenReaderTest.py GAME

Starts a private desktop session (Xvfb, a D-Bus session bus, the
accessibility bus and its registry), runs GAME in it, and plays through
libatspi alone: presses buttons and cells through their AT-SPI actions and
reads names, roles and events as a screen reader gets them. Every process is
started here and ended here, by process id.

Exits 77 when a program the session needs is missing, unless
TICTACTOE_REQUIRE_DESKTOP_TESTS=1, where that is a failure.
"""

import csv
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import warnings
from pathlib import Path

SKIP = 77
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"


def read_openings():
    """The computer's reply to each first move of the person, from the
    reference games every test of the game reads: (cell, reply, count of its
    search, announcement) for cells 1 to 9."""
    path = Path(__file__).resolve().parent.parent / "data" / "openings.tsv"
    with path.open(encoding="utf-8", newline="") as lines:
        rows = csv.reader((line for line in lines if not line.startswith("#")), delimiter="\t")
        return [(int(cell), int(reply), int(count), said) for cell, reply, count, said in rows]


OPENINGS = read_openings()


def missing_programs():
    missing = [name for name in ("Xvfb", "dbus-daemon") if shutil.which(name) is None]
    missing += [path for path in (BUS_LAUNCHER, REGISTRY) if not os.access(path, os.X_OK)]
    try:
        import gi

        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
    except (ImportError, ValueError):
        missing.append("libatspi's Python bindings (python3-gi, gir1.2-atspi-2.0)")
    return missing


class Session:
    """A private X display, session bus and accessibility bus."""

    def __init__(self):
        self.processes = []
        self.dir = tempfile.mkdtemp(prefix="tictactoe-a11y-")
        os.chmod(self.dir, 0o700)
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS"):
            self.env.pop(name, None)
        self.env.update(HOME=self.dir, XDG_RUNTIME_DIR=self.dir, NO_AT_BRIDGE="0")

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def open(self):
        # Xvfb picks a free display itself and writes its number to the pipe.
        # Without -noreset it starts over whenever its last client leaves (the
        # accessibility bus launcher is a passing one), and a client that
        # connects just then is refused.
        read_end, write_end = os.pipe()
        self.xvfb_log = os.path.join(self.dir, "xvfb.log")
        with open(self.xvfb_log, "w") as log:
            self.xvfb = self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                    "1024x768x24", "-nolisten", "tcp", "-noreset"],
                                   pass_fds=(write_end,), stdout=log, stderr=log)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start: " + self.xvfb_report())
        self.env["DISPLAY"] = ":" + display
        self.wait_for_x(display)

        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

        quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.start([BUS_LAUNCHER, "--launch-immediately"], **quiet)
        self.start([REGISTRY], **quiet)
        # libatspi in this process finds the buses through these.
        os.environ.update({k: self.env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                                                    "XDG_RUNTIME_DIR")})

    def wait_for_x(self, display, timeout=10):
        """Returns once the X server takes connections; it should already."""
        deadline = time.monotonic() + timeout
        while True:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
                try:
                    probe.connect("/tmp/.X11-unix/X" + display)
                    return
                except OSError as error:
                    if self.xvfb.poll() is not None or time.monotonic() > deadline:
                        raise RuntimeError("no X server on :%s (%s): %s"
                                           % (display, error, self.xvfb_report()))
            try:
                self.xvfb.wait(timeout=0.05)  # wakes at once should Xvfb end
            except subprocess.TimeoutExpired:
                pass

    def xvfb_report(self):
        status = self.xvfb.poll()
        with open(self.xvfb_log) as log:
            lines = log.read().strip().splitlines()[-5:]
        return "Xvfb %s; its last lines: %s" % (
            "running" if status is None else "ended with status %d" % status, lines)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


class Reader:
    """The game as libatspi shows it, and the events it sends."""

    def __init__(self, game):
        from gi.repository import Atspi, GLib

        self.Atspi, self.GLib = Atspi, GLib
        Atspi.init()
        self.game = game
        self.events = []  # (type, role, name) in arrival order
        self.listener = Atspi.EventListener.new(self._record)
        for kind in ("object:state-changed:showing", "object:property-change:accessible-name"):
            self.listener.register(kind)

    def _record(self, event):
        source = event.source
        self.events.append((event.type, source.get_role(), source.get_name()))

    def wait_for(self, what, predicate, timeout=20):
        """Runs the event loop until predicate() is true; fails after timeout."""
        deadline = time.monotonic() + timeout
        context = self.GLib.MainContext.default()
        while True:
            while context.pending():
                context.iteration(False)
            value = predicate()
            if value:
                return value
            if self.game.poll() is not None:
                raise AssertionError("the game ended with status %d while waiting for %s"
                                     % (self.game.returncode, what))
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for " + what)
            # Wake at least every 50 ms to look again.
            self.GLib.timeout_add(50, lambda: False)
            context.iteration(True)

    def app(self):
        desktop = self.Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(i)
            if child is not None and child.get_process_id() == self.game.pid:
                child.set_cache_mask(self.Atspi.Cache.NONE)  # always ask the game itself
                return child
        return None

    def find(self, root, role, name=None):
        """The first object under root with that role (and name), depth first."""
        if root.get_role() == role and (name is None or root.get_name() == name):
            return root
        for i in range(root.get_child_count()):
            child = root.get_child_at_index(i)
            found = child is not None and self.find(child, role, name)
            if found:
                return found
        return None

    def press(self, obj):
        action = self.Atspi.Action
        with warnings.catch_warnings():  # the name getter is deprecated, with no successor yet
            warnings.simplefilter("ignore", DeprecationWarning)
            names = [action.get_action_name(obj, i) for i in range(action.get_n_actions(obj))]
        if "Press" not in names:
            raise AssertionError("%s has no Press action, only %s" % (obj.get_name(), names))
        action.do_action(obj, names.index("Press"))

    def notifications(self):
        return [name for kind, role, name in self.events
                if kind == "object:state-changed:showing" and role == self.Atspi.Role.NOTIFICATION]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def reading_order(reader, root):
    """The roles of the window's controls in the order a screen reader reads
    them, depth first; the menu bar and the board count as one each."""
    Atspi = reader.Atspi
    role = root.get_role()
    if role in (Atspi.Role.MENU_BAR, Atspi.Role.TABLE, Atspi.Role.STATUS_BAR,
                Atspi.Role.PUSH_BUTTON):
        return [root.get_role_name()]
    order = []
    for i in range(root.get_child_count()):
        child = root.get_child_at_index(i)
        if child is not None:
            order += reading_order(reader, child)
    return order


def play(reader):
    Atspi = reader.Atspi
    app = reader.wait_for("the game on the accessibility bus", reader.app)
    board = reader.wait_for("the board", lambda: reader.find(app, Atspi.Role.TABLE, "board"))
    order = reading_order(reader, app)
    check(order == ["menu bar", "table", "status bar"] + ["push button"] * 3,
          "reading order: %r" % order)

    # The board is a table of three rows of three places, in reading order,
    # so that a screen reader can say where a cell stands; each holds its
    # cell's push button, which takes the focus once shown.
    table = Atspi.Table
    check((table.get_n_rows(board), table.get_n_columns(board)) == (3, 3),
          "the board has %d rows and %d columns"
          % (table.get_n_rows(board), table.get_n_columns(board)))
    cells = [board.get_child_at_index(i) for i in range(board.get_child_count())]
    check(len(cells) == 9, "the board has %d children" % len(cells))
    for number, cell in enumerate(cells, 1):
        check(cell.get_role() == Atspi.Role.TABLE_CELL,
              "cell %d is a %s" % (number, cell.get_role_name()))
        check(cell.get_name() == "cell %d: empty" % number, "cell %d: %r" % (number, cell.get_name()))
        button = cell.get_child_at_index(0)
        check(cell.get_child_count() == 1 and button.get_role() == Atspi.Role.PUSH_BUTTON
              and button.get_name() == cell.get_name(),
              "cell %d holds %r" % (number, button and button.get_role_name()))
        row, column = divmod(number - 1, 3)
        at = table.get_accessible_at(board, row, column)
        check(at is not None and at.get_name() == cell.get_name(),
              "row %d, column %d: %r" % (row + 1, column + 1, at and at.get_name()))
        check((table.get_row_at_index(board, number - 1),
               table.get_column_at_index(board, number - 1)) == (row, column),
              "cell %d stands at row %d, column %d" % (
                  number, table.get_row_at_index(board, number - 1) + 1,
                  table.get_column_at_index(board, number - 1) + 1))
    # The cells below are the ones the table gives for each row and column.
    cells = [table.get_accessible_at(board, row, column) for row in range(3) for column in range(3)]
    status = reader.find(app, Atspi.Role.STATUS_BAR)
    check(status is not None, "no status bar")
    check(status.get_name() == "let's play tic tac toe", "status bar: %r" % status.get_name())

    # A hidden cell refuses the press, as it refuses a click.
    reader.press(cells[4])
    start = reader.find(app, Atspi.Role.PUSH_BUTTON, "new game - player first")
    reader.press(start)
    reader.wait_for("the new game's announcement", lambda: reader.notifications() == ["let's play"])
    check(status.get_name() == "let's play", "status bar: %r" % status.get_name())
    check(cells[4].get_name() == "cell 5: empty", "cell 5 played while hidden")
    check(cells[4].get_state_set().contains(Atspi.StateType.SHOWING), "cell 5 not showing")

    del reader.events[:]
    reader.press(cells[4])
    reader.wait_for("the reply's announcement", reader.notifications)
    check(reader.notifications() == ["computer plays cell 1, COMPUTER moves after 438 combinations"],
          "announced: %r" % reader.notifications())
    check(cells[4].get_name() == "cell 5: X", "cell 5: %r" % cells[4].get_name())
    check(cells[0].get_name() == "cell 1: 0", "cell 1: %r" % cells[0].get_name())
    check(status.get_name() == "COMPUTER moves after 438 combinations",
          "status bar: %r" % status.get_name())

    # A taken cell changes nothing, so the next announcement is the next reply's.
    del reader.events[:]
    reader.press(cells[4])
    reader.press(cells[1])
    reader.wait_for("the second reply's announcement", reader.notifications)
    check(reader.notifications() == ["computer plays cell 8, COMPUTER moves after 105 combinations"],
          "announced: %r" % reader.notifications())
    renamed = sorted(name for kind, role, name in reader.events
                     if kind.startswith("object:property-change:accessible-name")
                     and role == Atspi.Role.PUSH_BUTTON)
    check(renamed == ["cell 2: X", "cell 8: 0"], "renamed: %r" % renamed)

    # Every cell answers its Press action: each as the person's opening move.
    # A button's press lands a moment later (Qt animates it), so the game
    # must have started before the cell is pressed.
    for cell, reply, count, said in OPENINGS:
        del reader.events[:]
        reader.press(start)
        reader.wait_for("a new game", lambda: reader.notifications() == ["let's play"])
        reader.press(cells[cell - 1])
        reader.wait_for("the reply to cell %d" % cell, lambda: len(reader.notifications()) == 2)
        check(reader.notifications()[1] == said, "announced after cell %d: %r" % (cell, reader.notifications()))
        check(cells[cell - 1].get_name() == "cell %d: X" % cell,
              "cell %d: %r" % (cell, cells[cell - 1].get_name()))
        check(cells[reply - 1].get_name() == "cell %d: 0" % reply,
              "cell %d: %r" % (reply, cells[reply - 1].get_name()))
        check(status.get_name() == "COMPUTER moves after %d combinations" % count,
              "status bar after cell %d: %r" % (cell, status.get_name()))


def run(doc, play, passed, needs=(), **game_options):
    """Runs a desktop test: GAME from the command line in a private session.

    needs: programs the test runs beside the session's.
    play(game) drives the game, a subprocess.Popen made with game_options;
    returns the exit status, and says PASS with `passed`, or why it skipped.
    """
    if len(sys.argv) != 2:
        print(doc.strip().splitlines()[2], file=sys.stderr)
        return 2
    missing = missing_programs() + [name for name in needs if shutil.which(name) is None]
    if missing:
        reason = "needs " + ", ".join(missing)
        if os.environ.get("TICTACTOE_REQUIRE_DESKTOP_TESTS") == "1":
            print("FAIL: " + reason)
            return 1
        print("SKIP: " + reason)
        return SKIP

    session = Session()
    try:
        session.open()
        game_env = dict(session.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        game = subprocess.Popen([sys.argv[1]], env=game_env, stdin=subprocess.DEVNULL,
                                **game_options)
        session.processes.append(game)
        play(game)
    finally:
        session.close()
    print("PASS: " + passed)
    return 0


if __name__ == "__main__":
    sys.exit(run(__doc__, lambda game: play(Reader(game)),
                 "the game read and played through AT-SPI"))
