"""The mutation rules' own test: for each named case, the mutants of its last
line (the lines before it are context) must include every line in `makes`
and none in `not`; `only` lists all there may be (empty: none at all)."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import mutate  # noqa: E402
from rules import kind_of, rule_mutants  # noqa: E402

CASES = [
    # Shell: the faults of the outside round, and what must stay alone.
    ("sh: an option and its value dropped", "x.sh",
     ['exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"'],
     {"makes": ['exec python3 -m http.server --directory build/web "$port"',
                'exec python3 -m http.server --bind 127.0.0.1 --directory build "$port"']}),
    ("sh: a list of values cut to its first", "x.sh",
     ['lintian --fail-on error,warning,info,pedantic "$out"'],
     {"makes": ['lintian --fail-on error "$out"', 'lintian --fail-on error,warning,pedantic "$out"',
                'lintian "$out"']}),
    ("sh: each guard of a chain dropped", "x.sh",
     ["[ $build_deps = no ] && [ ${#missing[@]} -eq 0 ] && exit 0"],
     {"makes": ["[ ${#missing[@]} -eq 0 ] && exit 0", "[ $build_deps = no ] && exit 0",
                "[ $build_deps = yes ] && [ ${#missing[@]} -eq 0 ] && exit 0",
                "[ $build_deps != no ] && [ ${#missing[@]} -eq 0 ] && exit 0"]}),
    ("sh: a path less a folder", "x.sh", ["exec build/play/window/tictactoe"],
     {"makes": ["exec build/play/tictactoe", "exec build/window/tictactoe"]}),
    ("sh: a test's operand is no option", "x.sh", ['[ -z "$x" ] && exit 1'],
     {"not": ['[ "$x" ] && exit 1']}),
    ("sh: a comment left alone", "x.sh", ["  # see build/play/window --bind"], {"only": []}),
    ("sh: an expansion keeps its variable", "x.sh", ['"$root/scripts/deps" lintian'],
     {"makes": ['"$root/deps" lintian'], "not": ['"" lintian']}),
    # Python.
    ("py: a manifest's value swapped for its peer", "x.py",
     ["m = {", '    "scope": "./",', '    "display": "standalone",'],
     {"makes": ['"display": "browser",', '"display": "minimal-ui",', '"scope": "standalone",']}),
    ("py: a keyword argument dropped", "x.py", ["out = subprocess.run(cmd, check=True, text=True)"],
     {"makes": ["out = subprocess.run(cmd, text=True)", "out = subprocess.run(cmd, check=True)"]}),
    ("py: a call deleted keeps the block", "x.py", ["if x:", "    files.append(x)"],
     {"makes": ["pass"]}),
    ("py: a condition forced and turned", "x.py", ["if a == b:"],
     {"makes": ["if True:", "if False:", "if a != b:"]}),
    ("py: an f-string computes, no value of its own", "x.py", ['x = f"{a}/{b}"'], {"not": ['x = f""']}),
    ("py: an option dropped from a command", "x.py", ['cmd = ["ctest", "-R", regex, "--stop-on-failure"]'],
     {"makes": ['cmd = ["ctest", regex, "--stop-on-failure"]']}),
    # XML: the metainfo and the Designer file.
    ("xml: an attribute's peer, a name's case, the element dropped", "x.xml",
     ['  <launchable type="desktop-id">org.example.TicTacToe.desktop</launchable>'],
     {"makes": ['<launchable type="service">org.example.TicTacToe.desktop</launchable>',
                '<launchable type="desktop-id">org.example.tictactoe.desktop</launchable>', ""]}),
    ("xml: a comment left alone", "x.xml", ["  <!-- <developer> is AppStream 1.0's form -->"], {"only": []}),
    ("ui: an enum's member swapped, the element kept", "x.ui",
     ['<ui version="4.0">', "     <property name=\"focusPolicy\">", "      <enum>Qt::TabFocus</enum>"],
     {"makes": ["<enum>Qt::StrongFocus</enum>", "<enum>Qt::NoFocus</enum>"], "not": [""]}),
    # Desktop entries.
    ("desktop: a list's item dropped", "x.desktop", ["[Desktop Entry]", "Categories=Game;BoardGame;"],
     {"makes": ["Categories=BoardGame;", "Categories=Game;", ""]}),
    ("desktop: a value's peer", "x.desktop", ["[Desktop Entry]", "Terminal=false"],
     {"makes": ["Terminal=true"]}),
    ("desktop: a type's peer", "x.desktop", ["[Desktop Entry]", "Type=Application"],
     {"makes": ["Type=Link", "Type=Directory"]}),
    # debian/control.
    ("control: a relation field's peer", "debian/control", ["Package: x", "Recommends: qt6-wayland,"],
     {"makes": ["Suggests: qt6-wayland,", "Depends: qt6-wayland,", "Recommends:"]}),
    ("control: a build profile flipped and dropped", "debian/control",
     ["Build-Depends: cmake,", "               appstream <!nocheck>,"],
     {"makes": ["appstream <nocheck>,", "appstream,", ""]}),
    ("control: a version moved", "debian/control", ["Build-Depends: x,", "               cmake (>= 3.25),"],
     {"makes": ["cmake (>= 3.26),", "cmake (>= 3.24),"]}),
    ("control: the description is prose", "debian/control",
     ["Description: a game", " A small Qt game, you play X, the computer 0."], {"only": []}),
    # debian/rules.
    ("rules: a condition turned", "debian/rules", ["ifneq (,$(filter nocheck,$(DEB_BUILD_OPTIONS)))"],
     {"makes": ["ifeq (,$(filter nocheck,$(DEB_BUILD_OPTIONS)))"]}),
    ("rules: a setting's value swapped", "debian/rules", ["tests := ON"], {"makes": ["tests := OFF"]}),
    ("rules: a configure option dropped or flipped", "debian/rules",
     ["override_dh_auto_configure:", "\t\t-DTICTACTOE_INSTALL_LICENSE=OFF \\"],
     {"makes": ["", "-DTICTACTOE_INSTALL_LICENSE=ON \\"]}),
    ("rules: unexport to export", "debian/rules", ["unexport TICTACTOE_REQUIRE_DESKTOP_TESTS"],
     {"makes": ["export TICTACTOE_REQUIRE_DESKTOP_TESTS"]}),
    # JSON.
    ("json: a value's peer, a number moved", "x.json", ['{"display": "standalone", "n": 3}'],
     {"makes": ['{"display": "browser", "n": 3}', '{"display": "standalone", "n": 4}']}),
    # C++: values beside the operators.
    ("cpp: a Qt enum's member for another of its enum", "x.cpp",
     ["cell->setFocusPolicy(cell == focused ? Qt::TabFocus : Qt::NoFocus);"],
     {"makes": ["cell->setFocusPolicy(cell == focused ? Qt::StrongFocus : Qt::NoFocus);",
                "cell->setFocusPolicy(cell == focused ? Qt::TabFocus : Qt::ClickFocus);"]}),
    ("cpp: a comparison with an enum turned to another member", "x.cpp",
     ["listeners = Known::Unsure;", "listeners = Known::Some;", "return listeners != Known::None;"],
     {"makes": ["return listeners == Known::Some;", "return listeners != Known::Unsure;"]}),
    ("cpp: a type is no enum member", "x.cpp", ["int k = Qt::Key_A;", "Qt::Key key;"], {"only": []}),
    ("cpp: a name read case-sensitively", "x.cpp",
     ['QGuiApplication::setDesktopFileName(QStringLiteral("org.example.TicTacToe"));'],
     {"makes": ['QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tictactoe"));',
                'QGuiApplication::setDesktopFileName(QStringLiteral(""));', ""]}),
    ("cpp: a member for its sibling", "x.cpp", ["y = move.column;", "x = move.row;"],
     {"makes": ["x = move.column;"]}),
    # JavaScript: the value rules add to Stryker's, without its empty string.
    ("js: a path less a part, no empty string", "x.js", ["const u = 'icons/sw.js';"],
     {"makes": ["const u = 'sw.js';", "const u = 'icons';"], "not": ["const u = '';"]}),
]


def mutants_of_last_line(path, lines):
    text = "\n".join(lines) + "\n"
    last = " ".join(lines[-1].split())
    out = []
    for mutant in rule_mutants(path, text, kind_of(path)):
        _, was, now = mutate.describe(text, mutant)
        if was == last:
            out.append(now)
    return out


def check_rules():
    failures = []
    for name, path, lines, expect in CASES:
        made = mutants_of_last_line(path, lines)
        folded = lambda xs: [" ".join(x.split()) for x in xs]
        missing = [x for x in folded(expect.get("makes", [])) if x not in made]
        unwanted = [x for x in folded(expect.get("not", [])) if x in made]
        if "only" in expect:
            unwanted += [x for x in made if x not in folded(expect["only"])]
        if missing or unwanted:
            failures.append(f"{name}:\n  missing {missing}\n  unwanted {unwanted}\n  made {made}")
    return failures


def check_runner():
    failures = []
    doc = ("```equivalent-mutants\nfile: a.cpp\nwas:  int  x = 0;\nnow:  int x = 1;\nwhy:  unread.\n\n"
           "file: gone.cpp\nwas:  y\nnow:  z\nwhy:  gone.\n```\n")
    entries = mutate.read_equivalents(doc)
    if entries != [("a.cpp", "int x = 0;", "int x = 1;"), ("gone.cpp", "y", "z")]:
        failures.append(f"equivalents read as {entries}")
    stale = mutate.stale_equivalents(entries, {"a.cpp": {("int x = 0;", "int x = 1;")}, "gone.cpp": None})
    if stale != [("gone.cpp", "y", "z")]:
        failures.append(f"stale equivalents found as {stale}")
    stale = mutate.stale_equivalents(entries, {"a.cpp": {("int x = 0;", "int x = 2;")}})
    if len(stale) != 2:
        failures.append(f"an entry whose mutant changed is not stale: {stale}")
    # A mutant's name stays when a line is added above it: a resumed run
    # finds its verdict.
    before = "int x = 0;\n"
    after = "int y;\nint x = 0;\n"
    id_of = lambda text: dict(zip([mutate.describe(text, m)[1:] for m in rule_mutants("a.cpp", text, "cpp")],
                                  mutate.mutant_ids("a.cpp", text, rule_mutants("a.cpp", text, "cpp"))))
    if id_of(before)[("int x = 0;", "int x = 1;")] != id_of(after)[("int x = 0;", "int x = 1;")]:
        failures.append("a mutant's id changed with a line added above it")
    table = [("web/", "web", "web-page", "a"), ("web/sw.js", "web", "web-page", "b"), ("scripts/play", "ci", "-", "c")]
    for rel, want in (("web/sw.js", "b"), ("web/menubar.js", "a"), ("scripts/play", "c"), ("scripts/player", None)):
        row = mutate.row_for(rel, table)
        if (row[3] if row else None) != want:
            failures.append(f"{rel} maps to {row}, not {want}")
    return failures


if __name__ == "__main__":
    failures = check_rules() + check_runner()
    print("\n".join(failures) or f"{len(CASES)} rule cases and the runner's checks pass")
    sys.exit(1 if failures else 0)
