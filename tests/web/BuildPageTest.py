#!/usr/bin/env python3
"""The page's build script and its reader of the window's layout: the
templates fill every placeholder or stop the build, every connection of the
window's Designer file becomes the action of its control, the first status
comes from the game's face, and each control's place is read in the client
area.

usage: BuildPageTest.py  (finds the script and the Designer file from here)
"""

import html
import re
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


if __name__ == "__main__":
    unittest.main()
