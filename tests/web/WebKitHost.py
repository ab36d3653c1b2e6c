#!/usr/bin/python3
"""A bare WebKitGTK browser for WebKitWebDriver, which starts it once per session.

usage: WebKitHost.py --profile=DIR [--scale=N]

WebKitGTK's MiniBrowser runs every automated session as a private one, and
WebKit writes no console message of a private session anywhere a test can
read. This browser keeps its data (service workers, caches) in DIR, which
the test owns, and writes each console message as a line with "CONSOLE" to
DIR/console. Each window holds the page alone, so the window's size is the
viewport's. --scale sets the device pixel ratio. As a browser does, it runs
on when a page closes its window, until WebKitWebDriver ends it.
"""

import os
import sys

options = dict(arg[2:].split("=", 1) for arg in sys.argv[1:] if arg.startswith("--") and "=" in arg)
if "scale" in options:
    os.environ["GDK_SCALE"] = options["scale"]  # read once, when GTK starts
# The web processes inherit these, and they are the ones that write.
profile = options["profile"]
console = os.open(os.path.join(profile, "console"), os.O_WRONLY | os.O_CREAT | os.O_APPEND)
os.dup2(console, 1)
os.dup2(console, 2)

import gi  # noqa: E402  (after the environment GTK reads at start)

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

NAME = "WebKitHost"  # the browserName that a session asks for

context = WebKit2.WebContext(
    website_data_manager=WebKit2.WebsiteDataManager(base_data_directory=profile, base_cache_directory=profile))
context.set_automation_allowed(True)
settings = WebKit2.Settings(enable_write_console_messages_to_stdout=True, enable_developer_extras=True)


def new_view(_session):
    window = Gtk.Window(default_width=800, default_height=600)
    view = WebKit2.WebView(web_context=context, settings=settings, is_controlled_by_automation=True)
    view.connect("close", lambda _view: window.destroy())
    window.add(view)
    window.show_all()
    return view


def automation_started(_context, session):
    info = WebKit2.ApplicationInfo()
    info.set_name(NAME)
    info.set_version(WebKit2.get_major_version(), WebKit2.get_minor_version(), WebKit2.get_micro_version())
    session.set_application_info(info)
    session.connect("create-web-view", new_view)


GLib.set_prgname(NAME)
context.connect("automation-started", automation_started)
Gtk.main()
