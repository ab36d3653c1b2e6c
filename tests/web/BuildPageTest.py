#!/usr/bin/env python3
"""The page's build script and its reader of the window's layout: the
templates fill every placeholder or stop the build, every connection of the
window's Designer file becomes the action of its control, the first status
comes from the game's face, each control's place is read in the client
area, and the whole build writes the published folder: the page's files and
no other, the version given, the service worker's list and cache name, and
no file again that did not change.

usage: BuildPageTest.py  (finds the script and the Designer file from here)
"""

import html
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE / "web"))
sys.dont_write_bytecode = True  # the modules come from the source tree: leave it as it is

import build_page  # noqa: E402
import window_layout  # noqa: E402


class FillTest(unittest.TestCase):
    def fill(self, text, values):
        with tempfile.TemporaryDirectory() as folder:
            template = Path(folder) / "template"
            template.write_text(text, encoding="utf-8")
            return build_page.fill(template, values)

    def test_filled(self):
        cases = [
            ("a placeholder, wherever it stands", "<title>@T@</title><h1>@T@</h1>", {"T": "x"},
             "<title>x</title><h1>x</h1>"),
            ("the comment form goes whole", "a{}\n/* @RULES@ */\nb{}", {"RULES": "c{}"}, "a{}\nc{}\nb{}"),
            ("other @ text stays", "@media (x) { a@b.org @lower@ }@X@", {"X": "1"}, "@media (x) { a@b.org @lower@ }1"),
            ("a value is not read again", "@A@", {"A": "@B@"}, "@B@"),
        ]
        for name, text, values, filled in cases:
            with self.subTest(name):
                self.assertEqual(self.fill(text, values), filled)

    def test_stops(self):
        cases = [
            ("a placeholder without a value", "@TITLE@ @TITEL@", {"TITLE": "x"}, "@TITEL@ has no value"),
            ("a comment without a value", "/* @GEOMETRY@ */", {}, "@GEOMETRY@ has no value"),
            ("a value without a placeholder", "@A@", {"A": "1", "B": "2"}, "no place for @B@"),
        ]
        for name, text, values, message in cases:
            with self.subTest(name), self.assertRaises(SystemExit) as stop:
                self.fill(text, values)
            self.assertIn(message, str(stop.exception.code))


class ActionTest(unittest.TestCase):
    def test_each_connection_is_an_action(self):
        form = window_layout.Form(SOURCE / "window" / "TForm1.ui")
        actions = {name: build_page.action(form, name) for name in form.slots}
        expected = {f"Label{cell}": f' data-action="cell" data-cell="{cell}"' for cell in range(1, 10)}
        for names, action in [(("Button1", "playerfirst1"), "playerFirst"),
                              (("Button2", "computerfirst1"), "computerFirst"),
                              (("Button3", "exit1"), "exit")]:
            expected.update({name: f' data-action="{action}"' for name in names})
        self.assertEqual(actions, expected)

    def test_a_control_without_a_connection_has_no_action(self):
        form = window_layout.Form(SOURCE / "window" / "TForm1.ui")
        self.assertEqual(build_page.action(form, "author1"), "")


class FaceTest(unittest.TestCase):
    def test_the_page_opens_with_the_faces_first_status(self):
        self.assertEqual(window_layout.first_status(SOURCE / "engine" / "face" / "GameFlow.h"),
                         "let's play tic tac toe")


class StatementTest(unittest.TestCase):
    def test_markup(self):
        # Each case: the Markdown, and what its page holds.
        cases = [
            ("a table is a box named by the heading above it", "# S\n\n## Known limits\n\n| a |\n|---|\n| 1 |\n",
             '<h2 id="known-limits">Known limits</h2>\n<div class="table" role="region" '
             'aria-labelledby="known-limits" tabindex="0"><table>'),
            ("the box closes after the table", "# S\n\n| a |\n|---|\n| 1 |\n\nafter",
             "</table></div>\n<p>after</p>"),
            ("each table by its own heading", "# S\n\n## One\n\n| a |\n|---|\n| 1 |\n\n## Two\n\n| b |\n|---|\n| 2 |\n",
             'aria-labelledby="two" tabindex="0"><table>\n<thead>\n<tr>\n<th>b</th>'),
        ]
        for name, text, markup in cases:
            with self.subTest(name):
                self.assertIn(markup, build_page.statement_markup(text)[0])

    def test_title_is_the_first_heading_as_text(self):
        self.assertEqual(build_page.statement_markup("# A *plain* & short\n\ntext")[1], "A plain & short")

    def test_a_statement_without_a_heading_stops(self):
        with self.assertRaises(SystemExit):
            build_page.statement_markup("text only")

    def test_the_statements_links_go_where_a_reader_can_follow(self):
        # Published on its own, the statement can link to its own
        # headings, the game beside it and the web; not into the source.
        body, _ = build_page.statement_markup((SOURCE / "docs" / "accessibility.md").read_text(encoding="utf-8"))
        ids = set(re.findall(r'\bid="([^"]+)"', body))
        broken = []
        for href in (html.unescape(h) for h in re.findall(r'href="([^"]*)"', body)):
            if href.startswith("#"):
                ok = href[1:] in ids
            else:
                ok = href == "./" or href.startswith(("https://", "mailto:"))
            if not ok:
                broken.append(href)
        self.assertEqual(broken, [])
        self.assertEqual(set(re.findall(r'aria-labelledby="([^"]+)"', body)) - ids, set(), "boxes named by nothing")


def rect(x, y, width, height):
    return (f'<property name="geometry"><rect><x>{x}</x><y>{y}</y>'
            f"<width>{width}</width><height>{height}</height></rect></property>")


class PlacesTest(unittest.TestCase):
    def test_a_control_in_the_board_is_placed_from_the_board(self):
        ui = (f'<ui><widget class="QMainWindow" name="Form">{rect(5, 5, 300, 200)}'
              f'<widget class="QWidget" name="central">'
              f'<widget class="BoardPanel" name="Board">{rect(10, 20, 60, 80)}'
              f'<widget class="CellLabel" name="Cell">{rect(24, 32, 12, 16)}</widget></widget>'
              f'<widget class="QPushButton" name="Button">{rect(100, 150, 80, 30)}</widget>'
              "</widget></widget></ui>")
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "form.ui"
            path.write_text(ui, encoding="utf-8")
            places = window_layout.places(window_layout.Form(path))
        self.assertEqual(places, {
            "client": [300, 200],
            "controls": {"Board": [10, 20, 60, 80], "Cell": [34, 52, 12, 16], "Button": [100, 150, 80, 30]},
        })


class BuildTest(unittest.TestCase):
    """The whole build, run as CMake runs it, into a folder of its own."""

    PUBLISHED = {"index.html", "style.css", "engine.js", "game.js", "menubar.js", "textsize.js", "sw.js",
                 "manifest.webmanifest", "tictactoe.wasm", "tictactoe.svg", "tictactoe-256.png",
                 "accessibility.html", "statement.css"}

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = Path(folder.name)
        self.out = self.folder / "site"
        self.wasm = self.folder / "engine.wasm"
        self.wasm.write_bytes(b"\0asm one build")

    def build(self, version="9.8.7"):
        # The project's own command, as the build gives it, with this test's
        # version, module and folders.
        command = json.loads(Path(os.environ["TICTACTOE_BUILD_PAGE"]).read_text())
        command[command.index("--version") + 1] = version
        command[command.index("--wasm") + 1] = str(self.wasm)
        subprocess.run(command + ["--sources", str(SOURCE / "web"), "--out", str(self.out),
                                  "--places", str(self.folder / "places.json")], check=True)
        return {path.name: path.read_bytes() for path in self.out.iterdir()}

    def cached(self, files):
        """The service worker's cache name and the files it caches."""
        worker = files["sw.js"].decode()
        name = re.search(r"const CACHE = '([^']*)';", worker)[1]
        return name, json.loads(re.search(r"const FILES = (.*);", worker)[1])

    def test_the_folder_holds_the_page_and_nothing_else(self):
        self.assertEqual(set(self.build()), self.PUBLISHED)
        self.assertEqual(set(json.loads((self.folder / "places.json").read_text())), {"client", "controls"})

    def test_files_copied_as_they_are(self):
        files = self.build()
        sources = {name: SOURCE / "web" / name for name in ["game.js", "menubar.js", "textsize.js"]}
        sources.update({name: SOURCE / "data" / "icons" / name for name in ["tictactoe.svg", "tictactoe-256.png"]})
        sources["tictactoe.wasm"] = self.wasm
        for name, source in sources.items():
            with self.subTest(name):
                self.assertEqual(files[name], source.read_bytes())

    def test_no_placeholder_is_left(self):
        for name, content in self.build().items():
            if name.endswith((".html", ".css", ".js", ".webmanifest")):
                with self.subTest(name):
                    self.assertNotRegex(content.decode(), r"@[A-Z_]+@")

    def test_the_about_menu_names_the_version_given(self):
        page = self.build("9.8.7")["index.html"].decode()
        self.assertIn(">version 9.8.7<", re.sub(r"</?u>", "", page))

    def test_the_service_worker_caches_the_page_and_every_other_file(self):
        files = self.build()
        self.assertEqual(sorted(self.cached(files)[1]), sorted(["./", *(set(files) - {"sw.js"})]))

    def test_the_cache_is_named_after_the_build(self):
        """A returning visitor's worker replaces its cache when, and only
        when, a file of the page changed."""
        first = self.cached(self.build())[0]
        cases = [
            ("the same build", b"\0asm one build", "9.8.7", True),
            ("another engine", b"\0asm another build", "9.8.7", False),
            ("another version", b"\0asm one build", "9.8.8", False),
        ]
        for name, engine, version, same in cases:
            with self.subTest(name):
                self.wasm.write_bytes(engine)
                again = self.cached(self.build(version))[0]
                self.assertEqual(again == first, same, f"{first} and {again}")

    def test_an_unchanged_file_keeps_its_time(self):
        """So that what depends on the folder is not redone, and a host that
        answers by the file's time answers "not modified"."""
        self.build()
        for path in self.out.iterdir():
            os.utime(path, ns=(0, 0))
        self.wasm.write_bytes(b"\0asm another build")
        self.build()
        rewritten = {path.name for path in self.out.iterdir() if path.stat().st_mtime_ns != 0}
        self.assertEqual(rewritten, {"tictactoe.wasm", "sw.js"})


if __name__ == "__main__":
    unittest.main()
