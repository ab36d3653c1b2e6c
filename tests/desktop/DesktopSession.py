"""What the desktop tests share: a private desktop session (Xvfb, a D-Bus
session bus, the accessibility bus and its registry), the game as libatspi
shows it, a keyboard that types through the X server, the reference games,
and `run`, which starts the session and the game, plays, and ends both.
Every process is started here and ended here, by process id.

A test script imports this from its own folder; the tests' interpreter
writes no bytecode there, so the source tree stays as it is.
"""

import csv
import ctypes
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


class Keyboard:
    """Types keys into the X server through its XTest extension, as a person would.

    Not through the registry: it asks the screen reader about keys while it
    makes them, and this test's screen reader must keep answering meanwhile.
    The libraries come with the registry's package.
    """

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                 ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(os.environ["DISPLAY"].encode())
        check(self.display, "cannot open the X display")

    def type(self, *keysyms, held=()):
        """Presses and releases each key once, one after another, with the
        keys `held` (modifiers, by keysym) down around them."""
        codes = [self.keycode(keysym) for keysym in held]
        for code in codes:
            self.xtest.XTestFakeKeyEvent(self.display, code, True, 0)
        for keysym in keysyms:
            code = self.keycode(keysym)
            self.xtest.XTestFakeKeyEvent(self.display, code, True, 0)
            self.xtest.XTestFakeKeyEvent(self.display, code, False, 0)
        for code in reversed(codes):
            self.xtest.XTestFakeKeyEvent(self.display, code, False, 0)
        self.x11.XFlush(self.display)

    def keycode(self, keysym):
        """The key that gives keysym in the layout now active."""
        code = self.x11.XKeysymToKeycode(self.display, keysym)
        check(code, "no key for keysym %#x" % keysym)
        return code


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
