#!/usr/bin/env python3
"""The page's build script: every connection of the window's Designer file
becomes the action of its control.

usage: BuildPageTest.py  (finds the script and the Designer file from here)
"""

import sys
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(SOURCE / "web"))

import build_page  # noqa: E402


class ActionTest(unittest.TestCase):
    def test_each_connection_is_an_action(self):
        form = build_page.Form(SOURCE / "window" / "TForm1.ui")
        actions = {name: form.action(name) for name in form.slots}
        expected = {f"Label{cell}": f' data-action="cell" data-cell="{cell}"' for cell in range(1, 10)}
        for names, action in [(("Button1", "playerfirst1"), "playerFirst"),
                              (("Button2", "computerfirst1"), "computerFirst"),
                              (("Button3", "exit1"), "exit")]:
            expected.update({name: f' data-action="{action}"' for name in names})
        self.assertEqual(actions, expected)

    def test_a_control_without_a_connection_has_no_action(self):
        form = build_page.Form(SOURCE / "window" / "TForm1.ui")
        self.assertEqual(form.action("author1"), "")


if __name__ == "__main__":
    unittest.main()
