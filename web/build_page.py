#!/usr/bin/env python3
"""Builds the published folder of the browser game.

The page's layout is the desktop window's, read from its Designer file (by
window_layout.py): the window title, the client area's size, each control's
place, size, caption and state, the tab order and the menu bar. So the
layout is written once, and the page's markup and its geometry rules are
made from it here. So are the controls' actions: the Designer file's
connections say which slot each control calls, and each control gets a
data-action attribute naming what the page's script does for that slot. The
script's key codes, modifier bits, focus places and answer kinds, and the
first status line, come from the game's face, engine/face/GameFlow.h (read
by window_layout.py too), so that they too are written once. The
accessibility statement, docs/accessibility.md, becomes a page beside the
game, so that the statement a player reads is the one the tree holds.
Everything else is copied: the scripts, the compiled engine, the icons. The service worker's cache is named after a
digest of all of it, so that a new build replaces the cache that a visitor
holds. Beside the page, for its tests, it writes where the window has each
control.
"""

import argparse
import configparser
import hashlib
import html
import json
import re
import string
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # the reader comes from the source tree: leave it as it is
from window_layout import Form, face_codes, first_status, places  # noqa: E402

import markdown  # noqa: E402

# The page's own files, copied as they are.
COPIED = ["game.js", "menubar.js", "textsize.js", "statement.css"]
ICONS = ["tictactoe.svg", "tictactoe-256.png"]

# What the window's slots do, as the page's script names it. A cell's slot
# plays the cell of its number.
SLOT_ACTIONS = {
    "Button1Click": "playerFirst",
    "playerfirst1Click": "playerFirst",
    "Button2Click": "computerFirst",
    "computerfirst1Click": "computerFirst",
    "Button3Click": "exit",
    "exit1Click": "exit",
}
CELL_SLOT = re.compile(r"Label([1-9])Click")
# The accessibility statement's page, beside index.html, which links to it.
STATEMENT = "accessibility.html"


class Template(string.Template):
    """A template of the page: @NAME@, or /* @NAME@ */ where the file must be
    valid before it is filled (the comment goes with it)."""

    delimiter = "@"
    # Names are upper case, so that "@media" and mail addresses stay text;
    # nothing needs escaping, and nothing else is a placeholder.
    flags = 0
    pattern = r"""
        /\*\s*@(?P<braced>[A-Z_]+)@\s*\*/
      | @(?P<named>[A-Z_]+)@
      | (?P<escaped>(?!))
      | (?P<invalid>(?!))
    """


def fill(path, values):
    """The template at path with its placeholders filled. Stops the build when
    a placeholder has no value, or a value no placeholder: either would ship
    a broken page."""
    template = Template(path.read_text(encoding="utf-8"))
    names = set(template.get_identifiers())
    problems = [f"@{name}@ has no value" for name in sorted(names - values.keys())]
    problems += [f"no place for @{name}@" for name in sorted(values.keys() - names)]
    if problems:
        raise SystemExit(f"{path}: {'; '.join(problems)}")
    return template.substitute(values)


def caption(text):
    """A Designer caption as markup with its accelerator letter underlined, as
    the desktop shows it, and that letter."""
    markup, key, i = [], "", 0
    while i < len(text):
        if text[i] == "&" and i + 1 < len(text):
            letter = html.escape(text[i + 1])
            if text[i + 1] != "&" and not key:
                key = text[i + 1].lower()
                letter = f"<u>{letter}</u>"
            markup.append(letter)
            i += 2
        else:
            markup.append(html.escape(text[i]))
            i += 1
    return "".join(markup), key


def action(form, name):
    """The attributes that say what the control or menu item called name
    does: its action, and for a cell the cell's number; none for one that
    calls no slot."""
    slot = form.slots.get(name)
    if slot is None:
        return ""
    if cell := CELL_SLOT.fullmatch(slot):
        return f' data-action="cell" data-cell="{cell[1]}"'
    if slot not in SLOT_ACTIONS:
        raise SystemExit(f"the page has no action for the slot {slot} of {name}")
    return f' data-action="{SLOT_ACTIONS[slot]}"'


def menu_markup(form, menu, depth):
    """A QMenu or the QMenuBar as an ARIA menu; each caption's accelerator becomes
    Alt+letter on the menu bar and the letter inside a menu."""
    items = []
    for add in menu.findall("addaction"):
        name = add.get("name")
        submenu = form.widgets.get(name)
        text = form.prop(submenu, "title") if submenu is not None else form.actions[name]
        label, key = caption(text)
        attributes = f'id="{name}" role="menuitem" tabindex="{0 if depth == 0 and not items else -1}"'
        if depth == 0:
            attributes += f' aria-keyshortcuts="Alt+{key.upper()}"'
        else:
            attributes += f' data-key="{html.escape(key)}"'
        if submenu is not None:
            attributes += ' aria-haspopup="menu" aria-expanded="false"'
        attributes += action(form, name)
        item = f"<span {attributes}>{label}</span>"
        if submenu is not None:
            item += (f'<ul role="menu" id="{name}-menu" aria-labelledby="{name}" hidden>'
                     + menu_markup(form, submenu, depth + 1) + "</ul>")
        items.append(f'<li role="none">{item}</li>')
    return "".join(items)


def px(value):
    """A length of the window, in pixels at 96 DPI, in the page's unit of
    the reader's own text size, 1/16 rem: exact, so that with the default
    16 px it is the window's pixel."""
    return f"{value / 16}rem"


def geometry_rule(name, rect, width="width:{}", height="height:{}", more=""):
    """The control's place as on the desktop: width and height are the
    declarations of its size, with {} for the stored one, and more any
    further declarations. The rule adds nothing to a selector's weight, so
    that any rule of the style sheet, such as a narrow screen's, takes
    precedence."""
    return (f":where(#{name}){{left:{px(rect['x'])};top:{px(rect['y'])};"
            f"{width.format(px(rect['width']))};{height.format(px(rect['height']))}{more}}}")


def client_markup(form, status_text):
    """The client area: the board, the status line (showing status_text until
    the game draws) and the buttons, in the order they stand from top to
    bottom, which is the page's tab order and reading order (the window's own
    tab order puts the buttons first); and the rules that place them."""
    rules = [f":where(#{form.central}){{width:{px(form.client['width'])};height:{px(form.client['height'])}}}"]
    first_stop = True

    buttons = []
    for name in form.tabstops:
        widget = form.widgets[name]
        if widget.get("class") != "QPushButton":
            continue
        enabled = form.prop(widget, "enabled") is not False
        attributes = f'id="{name}" type="button"{action(form, name)}'
        if not enabled:
            attributes += " disabled"
        elif first_stop:
            attributes += " autofocus"  # the window's first tab stop has the focus at start
            first_stop = False
        buttons.append(f"<button {attributes}>{html.escape(form.prop(widget, 'text'))}</button>")
        # A button keeps its width and grows downwards when a reader's own
        # text spacing wraps its caption; there is room below each.
        rules.append(geometry_rule(name, form.prop(widget, "geometry"), height="min-height:{}"))

    board = next(w for w in form.widgets.values() if w.get("class") == "BoardPanel")
    cells = [w for w in board.findall("widget") if w.get("class") == "CellLabel"]
    rows = {}
    for cell in cells:
        rows.setdefault(form.prop(cell, "geometry")["y"], []).append(cell)
    row_markup = []
    for y in sorted(rows):
        row_cells = sorted(rows[y], key=lambda c: form.prop(c, "geometry")["x"])
        markup = []
        for cell in row_cells:
            name = cell.get("name")
            # One cell at a time is in the tab chain: at first the one the window gives tab focus.
            stop = form.prop(cell, "focusPolicy") == "Qt::TabFocus"
            hidden = " hidden" if form.prop(cell, "visible") is False else ""
            markup.append(f'<span role="gridcell"><button id="{name}" class="cell" type="button"{action(form, name)} '
                          f'tabindex="{0 if stop else -1}"{hidden}></button></span>')
            # At least one line high: a reader's own line height makes the
            # mark's line taller than the cell.
            rules.append(geometry_rule(name, form.prop(cell, "geometry"), height="height:max({},1lh)"))
        row_markup.append('<div role="row">' + "".join(markup) + "</div>")
    board_name = board.get("name")
    board_html = (f'<div id="{board_name}" role="grid" aria-label="{html.escape(form.prop(board, "accessibleName"))}">'
                  + "".join(row_markup) + "</div>")
    rules.append(geometry_rule(board_name, form.prop(board, "geometry")))

    status = next(w for w in form.widgets.values() if w.get("class") == "StatusLabel")
    text = html.escape(status_text)
    # The status line is the status bar that a screen reader's command reads,
    # named by its text as the window's is (Firefox names nothing by itself
    # through aria-labelledby), and not live: the one live region beside it
    # speaks the announcement of the latest action, which holds the new
    # status already. The text stands in the bar itself, so that the reader
    # finds no item in it to read a second time.
    status_html = (f'<p id="{status.get("name")}" role="status" aria-live="off" aria-label="{text}">{text}</p>'
                   f'<p class="announcement offscreen" aria-live="polite">{text}</p>')
    # The status line grows with its text, from its stored width, up to the
    # client area's right edge, and wraps there (only a reader's own text
    # spacing makes the longest status that wide).
    place = form.prop(status, "geometry")
    rules.append(geometry_rule(status.get("name"), place, "min-width:{}", "min-height:{}",
                               f";max-width:{px(form.client['width'] - place['x'])}"))

    markup = (f'<div id="{form.central}" class="client">{board_html}{status_html}'
              f'<div role="toolbar" class="buttons">{"".join(buttons)}</div></div>')
    return markup, "\n".join(rules)


def statement_markup(text):
    """The statement's Markdown as the body of a page, and its first
    heading as text. Headings get ids from their words, which the
    statement's own links point to. A table can be wider than a phone, so
    it scrolls sideways in a box of its own, named by the heading above it
    and reached by Tab, so that a keyboard scrolls it too."""
    body = markdown.markdown(text, extensions=["tables", "toc"], output_format="html")
    title = re.search(r"<h1[^>]*>(.*?)</h1>", body, re.S)
    if title is None:
        raise SystemExit("the accessibility statement has no heading")
    parts, heading = [], None
    # The split keeps what it splits at in the odd places.
    for i, piece in enumerate(re.split(r"(<h[1-6] id=\"[^\"]+\"|<table>|</table>)", body)):
        if i % 2 == 0:
            pass
        elif piece.startswith("<h"):
            heading = piece.split('"')[1]
        elif piece == "<table>":
            piece = f'<div class="table" role="region" aria-labelledby="{heading}" tabindex="0"><table>'
        elif piece == "</table>":
            piece = "</table></div>"
        parts.append(piece)
    return "".join(parts), html.unescape(re.sub(r"<[^>]+>", "", title[1]))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--ui", required=True, type=Path, help="the window's Designer file")
    parser.add_argument("--desktop", required=True, type=Path, help="the desktop entry (short name, description)")
    parser.add_argument("--icons", required=True, type=Path, help="folder of the program's icons")
    parser.add_argument("--sources", required=True, type=Path, help="folder of the page's own files")
    parser.add_argument("--face", required=True, type=Path, help="the game's face, GameFlow.h")
    parser.add_argument("--version", required=True, help="the project's version, which the about menu names")
    parser.add_argument("--statement", required=True, type=Path, help="the accessibility statement, in Markdown")
    parser.add_argument("--wasm", required=True, type=Path, help="the compiled engine")
    parser.add_argument("--out", required=True, type=Path, help="the folder to publish")
    parser.add_argument("--places", type=Path, help="where to write the controls' places as JSON, for the tests")
    args = parser.parse_args()

    form = Form(args.ui)
    # The version item has %1 for the version, which the window fills in; so does the page.
    form.actions = {name: text.replace("%1", args.version) for name, text in form.actions.items()}
    entry = configparser.ConfigParser(interpolation=None)
    entry.read(args.desktop, encoding="utf-8")
    desktop = entry["Desktop Entry"]

    args.out.mkdir(parents=True, exist_ok=True)
    files = {}
    for name in COPIED:
        files[name] = (args.sources / name).read_bytes()
    for name in ICONS:
        files[name] = (args.icons / name).read_bytes()
    files["tictactoe.wasm"] = args.wasm.read_bytes()
    face = face_codes(args.face)
    script = fill(args.sources / "engine.js", {"FACE": json.dumps(face, separators=(",", ":"))})
    # A name the face no longer has would reach the module as nothing.
    if missing := sorted({f"{group}.{name}" for group, name in re.findall(r"\bface\.(\w+)\.(\w+)", script)
                          if name not in face.get(group, {})}):
        raise SystemExit(f"{args.face} has no {', '.join(missing)}, which engine.js uses")
    files["engine.js"] = script.encode()

    client, rules = client_markup(form, first_status(args.face))
    menubar = f'<ul id="{form.menubar.get("name")}" role="menubar">{menu_markup(form, form.menubar, 0)}</ul>'
    files["index.html"] = fill(args.sources / "index.html.in", {
        "TITLE": html.escape(form.title),
        "DESCRIPTION": html.escape(desktop["Comment"]),
        "MENUBAR": menubar,
        "CLIENT": client,
        "STATEMENT": STATEMENT,
    }).encode()
    files["style.css"] = fill(args.sources / "style.css", {"GEOMETRY": rules}).encode()
    statement, heading = statement_markup(args.statement.read_text(encoding="utf-8"))
    files[STATEMENT] = fill(args.sources / "statement.html.in", {
        "TITLE": html.escape(f"{heading} - {desktop['Name']}"),
        "GAME": html.escape(desktop["Name"]),
        "STATEMENT": statement,
    }).encode()

    manifest = {
        "id": "./",
        "name": form.title,
        "short_name": desktop["Name"],
        "description": desktop["Comment"],
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": "#f0f0f0",
        "theme_color": "#f0f0f0",
        "icons": [
            {"src": "tictactoe.svg", "sizes": "any", "type": "image/svg+xml"},
            {"src": "tictactoe-256.png", "sizes": "256x256", "type": "image/png"},
        ],
    }
    files["manifest.webmanifest"] = json.dumps(manifest, separators=(",", ":")).encode()

    digest = hashlib.sha256()
    for name in sorted(files):
        digest.update(name.encode() + b"\0" + files[name] + b"\0")
    files["sw.js"] = fill(args.sources / "sw.js", {
        "VERSION": digest.hexdigest()[:16],
        "FILES": json.dumps(["./"] + sorted(files)),
    }).encode()

    outputs = {args.out / name: content for name, content in files.items()}
    if args.places:
        outputs[args.places] = json.dumps(places(form), indent=1).encode()
    for target, content in outputs.items():
        if not target.exists() or target.read_bytes() != content:
            target.write_bytes(content)


if __name__ == "__main__":
    main()
