"""Reads what the page takes from the desktop window and the game: the
window's Designer file (title, client area, each control's place, caption
and state, the tab order, the menu bar and the connections) and the game's
face header (the key codes, focus places and answer kinds the page's script
uses, and the first status line). build_page.py writes the page from these.
"""

import re
import xml.etree.ElementTree as ET


def face_codes(path):
    """GameKey's codes and bits, and KeyFocus's and KeyAnswer::Kind's values by
    name, as the game's face declares them, for the page's script. Stops the
    build when one is missing."""
    source = re.sub(r"//[^\n]*", "", path.read_text(encoding="utf-8"))

    def block(opening):
        found = re.search(opening + r"[^{]*\{([^}]*)\}", source)
        if found is None:
            raise SystemExit(f"{path}: no {opening}")
        return found[1]

    keys = {name: int(value, 0) for name, value in
            re.findall(r"constexpr\s+\w+\s+(\w+)\s*=\s*(\w+)\s*;", block(r"namespace\s+GameKey"))}

    def enumerators(name):
        values, value = {}, 0
        for item in filter(None, (i.strip() for i in block(rf"enum\s+class\s+{name}\b").split(","))):
            enumerator, _, explicit = (part.strip() for part in item.partition("="))
            value = int(explicit, 0) if explicit else value
            values[enumerator] = value
            value += 1
        return values

    return {"key": keys, "focus": enumerators("KeyFocus"), "answer": enumerators("Kind")}


def first_status(path):
    """The status line before the first game, as the game's face declares it
    (FirstStatus, one plain string). Stops the build when it is missing."""
    found = re.search(r'\bFirstStatus\s*=\s*"([^"\\]*)"\s*;', path.read_text(encoding="utf-8"))
    if found is None:
        raise SystemExit(f"{path}: no FirstStatus")
    return found[1]


class Form:
    """What the page needs of the window's Designer file."""

    def __init__(self, path):
        root = ET.parse(path).getroot()
        window = root.find("widget")
        self.title = self.prop(window, "windowTitle")
        self.client = self.prop(window, "geometry")
        self.central = window.find("widget[@class='QWidget']").get("name")
        self.widgets = {w.get("name"): w for w in window.iter("widget")}
        self.actions = {a.get("name"): self.prop(a, "text") for a in window.iter("action")}
        self.tabstops = [t.text for t in root.iter("tabstop")]
        self.menubar = window.find("widget[@class='QMenuBar']")
        self.slots = {c.findtext("sender"): c.findtext("slot").removesuffix("()")
                      for c in root.iter("connection")}

    @staticmethod
    def prop(element, name):
        value = element.find(f"property[@name='{name}']/*")
        if value is None:
            return None
        if value.tag == "rect":
            return {c.tag: int(c.text) for c in value}
        if value.tag == "bool":
            return value.text == "true"
        return value.text or ""


def places(form):
    """Where the window has each control, by its name, which is the page's id:
    [left, top, width, height] in the client area, a child of the board
    offset by the board's place; and the client area's [width, height]. The
    page's layout tests compare the page with it."""
    controls = {}

    def walk(parent, left, top):
        for widget in parent.findall("widget"):
            rect = form.prop(widget, "geometry")
            controls[widget.get("name")] = [left + rect["x"], top + rect["y"], rect["width"], rect["height"]]
            walk(widget, left + rect["x"], top + rect["y"])

    walk(form.widgets[form.central], 0, 0)
    return {"client": [form.client["width"], form.client["height"]], "controls": controls}
