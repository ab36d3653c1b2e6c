"""Mutation testing: plants one small fault at a time in the files named, in a
copy of the tree under build/mutate, builds what the tests of that file need,
runs them, and reports each fault no test noticed. Run through scripts/mutate,
which installs what this needs."""

import argparse
import difflib
import fcntl
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
WORK = ROOT / "build" / "mutate"
TREE = WORK / "tree"
NPM = WORK / "npm"

# The rules for the files no installable mutator reads: each one (name,
# pattern, replacements). A replacement is a template for re's expand, or a
# function of the match giving the list of texts; a match on one line gives
# one mutant per replacement. They follow the operator classes of the
# rule-based universal mutators: relational and logical operators swapped,
# negation dropped, constants moved by one, guards forced and statements
# deleted, return values negated.
def _number(m):
    n = int(m.group(0), 0)
    text = str
    if m.group(0).lower().startswith("0x"):
        # In the constant's own spelling, so that a table's column stays one.
        digits = m.group(0)[2:]
        text = lambda x: m.group(0)[:2] + format(x, f"0{len(digits)}{'x' if digits != digits.upper() else 'X'}")
    return [text(n + 1)] + ([text(n - 1)] if n > 0 else [])


def _css_number(m):
    sign, value, unit = m.group(1), m.group(2), m.group(3) or ""
    n = float(value)
    show = (lambda x: str(int(x))) if "." not in value else (lambda x: f"{x:g}")
    out = [f"{sign}{show(n + 1)}{unit}"]
    if n >= 1:
        out.append(f"{sign}{show(n - 1)}{unit}")
    # A negative size or padding is invalid: the browser drops the whole
    # declaration, which the declaration rule tries already.
    prop = m.string.partition(":")[0].strip()
    if n != 0 and not re.fullmatch(NO_NEGATIVES, prop):
        out.append(f"{'' if sign else '-'}{value}{unit}")
    return out


NO_NEGATIVES = (r"padding(-\w+)*|(min-|max-)?(width|height|block-size|inline-size)|font-size|line-height"
                r"|border(-\w+)*-(width|radius)|outline-width|(row-|column-)?gap|flex-(grow|shrink)|opacity"
                r"|[\w-]*duration")


def _colour(m):
    # One shade lighter or darker is still a colour: the tests that hold
    # contrast or the drawn colours must see it.
    digits = m.group(1)
    first = int(digits[0], 16)
    return ["#" + format(first ^ 0x4, "x") + digits[1:]]


CPP_RULES = [
    ("relation", r"(?<=\s)(==|!=|<=|>=|<|>)(?=\s)",
     lambda m: {"==": ["!="], "!=": ["=="], "<": ["<="], "<=": ["<"], ">": [">="], ">=": [">"]}[m.group(1)]),
    ("logic", r"&&|\|\|", lambda m: ["||" if m.group(0) == "&&" else "&&"]),
    ("negation", r"(?<![\w)\]!=<>&|])!(?!=)", [""]),
    ("arithmetic", r"(?<=\s)([-+])(?=\s)", lambda m: ["-" if m.group(1) == "+" else "+"]),
    ("increment", r"\+\+|--", lambda m: ["--" if m.group(0) == "++" else "++"]),
    ("constant", r"(?<![\w.'])(0[xX][0-9a-fA-F]+|\d+)(?![\w.'])", _number),
    ("boolean", r"\b(true|false)\b", lambda m: ["false" if m.group(1) == "true" else "true"]),
    ("guard", r"\b(if|while) \(", "CONDITION"),
    ("statement", r"^\s*([\w.:\->\[\]]+(\(.*\))?\s*([-+|&]?=\s.*)?|break|continue);\s*$", [""]),
    ("statement", r"^\s*[\w.:\->\[\]]+\(.*\);\s*$", [""]),
    # Not of a braced list, which `!` never compiles with.
    ("return", r"\breturn (?!\{)(.+);", [r"return !(\1);"]),
]

SH_RULES = [
    ("logic", r"&&|\|\|", lambda m: ["||" if m.group(0) == "&&" else "&&"]),
    ("test", r"(?<=\s)(-z|-n|-eq|-ne|-lt|-le|-gt|-ge|=|!=)(?=\s)",
     lambda m: {"-z": ["-n"], "-n": ["-z"], "-eq": ["-ne"], "-ne": ["-eq"], "-lt": ["-le"], "-le": ["-lt"],
                "-gt": ["-ge"], "-ge": ["-gt"], "=": ["!="], "!=": ["="]}[m.group(1)]),
    ("negation", r"(?<=\bif )! ", [""]),
    ("exit", r"\bexit (\d+)", lambda m: ["exit 1" if m.group(1) == "0" else "exit 0"]),
    ("statement", r"^\s*(?!(then|fi|do|done|else|esac|;;|\{|\}|case|if|for|while)\b)[\w./$\"-].*$", [""]),
]

CSS_RULES = [
    ("number", r"(?<![\w#.-])(-?)(\d+(?:\.\d+)?|\.\d+)(px|em|rem|ch|ex|%|vh|vw|vmin|vmax|s|ms|fr)?(?![\w.-])",
     _css_number),
    ("colour", r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", _colour),
    ("declaration", r"^\s*[\w-]+\s*:[^;{}]*;\s*$", [""]),
]


def kind_of(path):
    if path.suffix in (".cpp", ".h"):
        return "cpp"
    if path.suffix in (".js", ".mjs"):
        return "js"
    if path.suffix == ".css":
        return "css"
    if path.suffix == ".sh" or (not path.suffix and path.read_text().startswith("#!/usr/bin/env bash")):
        return "sh"
    return None


def code_mask(text, kind):
    """True for each character outside comments and string literals, where
    rules may apply."""
    mask = [True] * len(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        start = i
        if kind == "cpp" and text.startswith("//", i) or kind == "sh" and c == "#" and (i == 0 or text[i - 1] in " \t\n"):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif kind in ("cpp", "css") and text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif kind == "cpp" and text.startswith('R"', i) and not text[i - 1:i].isalnum():
            delimiter = text[i + 2:text.find("(", i)]
            i = text.find(")" + delimiter + '"', i)  # a raw string: texts, not code
            i = n if i < 0 else i + len(delimiter) + 2
        elif kind == "cpp" and c == "#" and (i == 0 or text[i - 1] == "\n"):
            i = text.find("\n", i)  # preprocessor lines
            i = n if i < 0 else i
        elif c == '"' or c == "'" and kind != "cpp" or kind == "cpp" and c == "'" and not text[i - 1:i].isalnum():
            quote = c
            i += 1
            while i < n and text[i] != quote and text[i] != "\n":
                i += 2 if text[i] == "\\" and kind != "sh" or text[i] == "\\" and quote == '"' else 1
            i += 1
        else:
            i += 1
            continue
        for j in range(start, min(i, n)):
            mask[j] = False
    return mask


def condition_end(text, open_paren):
    depth = 0
    for i in range(open_paren, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return None


def statement_starts(text, mask, offset):
    """Whether a statement can start at `offset`: the code before it ends
    one, or opens or closes a block or a label."""
    i = offset - 1
    while i >= 0 and (not mask[i] or text[i].isspace()):
        i -= 1
    return i < 0 or text[i] in ";{}:"


def rule_mutants(path, text, kind):
    rules = {"cpp": CPP_RULES, "sh": SH_RULES, "css": CSS_RULES}[kind]
    mask = code_mask(text, kind)
    # The tests run a release build, where an assertion is compiled out, and
    # a static assertion either holds or does not build: no mutant there
    # changes what runs, over all its lines.
    checks = []
    if kind == "cpp":
        for m in re.finditer(r"\b(static_)?assert\(", text):
            close = condition_end(text, m.end() - 1) if mask[m.start()] else None
            if close is not None:
                checks.append((m.start(), close))
    mutants = []
    offset = 0
    for line in text.splitlines(keepends=True):
        body = line.rstrip("\n")
        for name, pattern, replace in rules:
            for m in re.finditer(pattern, body):
                start, end = offset + m.start(), offset + m.end()
                if not mask[start] or (name in ("statement", "declaration") and not mask[offset + len(body) - 1]):
                    continue
                # A deleted line counts from its first character of code.
                at = max(start, offset + len(body) - len(body.lstrip()))
                if any(first <= at <= last for first, last in checks):
                    continue
                if name == "statement" and kind == "cpp" and not statement_starts(text, mask, offset):
                    continue  # the last lines of a call: deleting them leaves half of it
                if replace == "CONDITION":
                    close = condition_end(text, end - 1)
                    if close is None:
                        continue
                    for value in ("true", "false"):
                        mutants.append((name, end, close, value))
                    continue
                texts = replace(m) if callable(replace) else [m.expand(r) for r in replace]
                for new in texts:
                    if name in ("statement", "declaration"):
                        mutants.append((name, offset, offset + len(line), ""))
                    else:
                        mutants.append((name, start, end, new))
        offset += len(line)
    # The two statement rules can find the same line.
    return sorted(set(mutants), key=lambda x: (x[1], x[2], x[0], x[3]))


def stryker_mutants(paths):
    # An ES module finds its packages beside itself, not through NODE_PATH.
    shutil.copy(HERE / "stryker-mutants.mjs", NPM)
    out = subprocess.run(["node", str(NPM / "stryker-mutants.mjs"), *map(str, paths)], check=True,
                         capture_output=True, text=True, cwd=ROOT).stdout
    found = {}
    for m in json.loads(out):
        text = (ROOT / m["file"]).read_text()
        lines = text.splitlines(keepends=True)
        at = lambda p: sum(len(x) for x in lines[:p["line"]]) + p["column"]  # both from 0
        if re.fullmatch(r"@\w+@", text[at(m["start"]):at(m["end"])]):
            continue  # a place the build fills in
        found.setdefault(str(Path(m["file"])), []).append((m["mutator"], at(m["start"]), at(m["end"]), m["replacement"]))
    return found


def read_equivalents():
    """The known equivalent mutants, from the fenced block in docs/testing.md:
    entries of file:, was:, now: and why: lines."""
    doc = (ROOT / "docs" / "testing.md").read_text() if (ROOT / "docs" / "testing.md").exists() else ""
    block = re.search(r"```equivalent-mutants\n(.*?)```", doc, re.S)
    entries, entry = set(), {}
    for line in (block.group(1).splitlines() if block else []):
        key, _, value = line.partition(":")
        if key.strip() in ("file", "was", "now", "why"):
            entry[key.strip()] = " ".join(value.split())
            if key.strip() == "why":
                entries.add((entry.get("file"), entry.get("was"), entry.get("now")))
                entry = {}
    return entries


def describe(rel, text, mutant):
    """The changed line as it was and as it becomes, whitespace folded, and the
    first line's number: what the list of equivalents names."""
    _, start, end, new = mutant
    line_start = text.rfind("\n", 0, start) + 1
    # A deleted line ends with its newline: stop at that.
    line_end = text.find("\n", max(start, end - 1))
    line_end = len(text) if line_end < 0 else line_end
    was = text[line_start:line_end]
    now = text[line_start:start] + new + text[end:line_end]
    return text.count("\n", 0, start) + 1, " ".join(was.split()), " ".join(now.split())


def load_table():
    rows = []
    for line in (HERE / "tests.tsv").read_text().splitlines():
        if line and not line.startswith("#"):
            prefix, preset, targets, tests = line.split("\t")
            rows.append((prefix, preset, targets, tests))
    return rows


def row_for(rel, table):
    matches = [r for r in table if rel == r[0] or rel.startswith(r[0]) and r[0].endswith("/")]
    return max(matches, key=lambda r: len(r[0])) if matches else None


def sync_tree():
    """Copies the working tree's files into the scratch tree, leaving alone
    those unchanged so that the build there stays up to date."""
    names = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                           cwd=ROOT, check=True, capture_output=True).stdout.decode().split("\0")
    for name in filter(None, names):
        src, dst = ROOT / name, TREE / name
        if not src.is_file():
            continue
        if dst.is_file() and dst.read_bytes() == src.read_bytes():
            continue
        dst.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(src, dst)


def run(cmd, timeout=None, **kw):
    """Runs a command in its own process group, so that a mutant that hangs
    is stopped with all it started. Returns the exit code (None on timeout)
    and the output."""
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            start_new_session=True, **kw)
    try:
        out, _ = proc.communicate(timeout=timeout)
        return proc.returncode, out
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        out, _ = proc.communicate()
        return None, out


class Build:
    """One preset's build in the scratch tree, configured once."""

    def __init__(self, preset):
        self.preset = preset
        self.dir = TREE / "build" / ("web-cmake" if preset == "web" else preset)
        self.env = dict(os.environ)
        if shutil.which("ccache"):
            self.env.setdefault("CMAKE_CXX_COMPILER_LAUNCHER", "ccache")
            self.env.setdefault("CCACHE_BASEDIR", str(ROOT.parent))
        if preset == "web":
            self.env["NODE_PATH"] = "/usr/share/nodejs"
        # A test that cannot find its programs must fail, not skip and pass.
        self.env["TICTACTOE_REQUIRE_DESKTOP_TESTS"] = "1"
        self.configured = False

    def configure(self):
        if self.configured:
            return
        code, out = run(["cmake", "--preset", self.preset], cwd=TREE, env=self.env)
        if code != 0:
            sys.exit(f"scripts/mutate: configuring the {self.preset} preset failed:\n{out}")
        if self.preset == "web":
            web_tests = self.dir / "tests" / "web"
            if not (web_tests / "node_modules").is_dir():
                subprocess.run(["npm", "ci", "--prefix", str(web_tests), "--no-audit", "--no-fund"], check=True,
                               stdout=subprocess.DEVNULL)
        self.configured = True

    def build(self, targets):
        if targets == "-":
            return 0, ""
        cmd = ["cmake", "--build", str(self.dir)]
        if targets != "all":
            cmd += ["--target", *targets.split()]
        return run(cmd, cwd=TREE, env=self.env)

    def test(self, regex, timeout=None):
        return run(["ctest", "--test-dir", str(self.dir), "-R", regex, "-j2", "--stop-on-failure",
                    "--no-tests=error"], timeout=timeout, cwd=TREE, env=self.env)


def main():
    parser = argparse.ArgumentParser(prog="scripts/mutate", description=__doc__)
    parser.add_argument("files", nargs="+", metavar="FILE")
    parser.add_argument("--sample", type=int, default=20,
                        help="mutants tried at most per file, drawn at random (default 20; 0: all)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the draw (default 1)")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    args = parser.parse_args()

    table = load_table()
    files = []
    for name in args.files:
        path = (Path.cwd() / name).resolve()
        rel = str(path.relative_to(ROOT))
        kind = kind_of(path) if path.is_file() else None
        row = row_for(rel, table)
        if kind is None or row is None:
            sys.exit(f"scripts/mutate: {name}: no rules for this kind of file, or no tests mapped to it "
                     f"in tests/mutation/tests.tsv")
        files.append((rel, kind, row))

    js = [rel for rel, kind, _ in files if kind == "js"]
    from_stryker = stryker_mutants(js) if js else {}
    equivalents = read_equivalents()

    # One run at a time: a second would copy the first one's mutant away,
    # or build it into its own. A list touches neither.
    WORK.mkdir(parents=True, exist_ok=True)
    lock = open(WORK / "lock", "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        if not args.list:
            print("scripts/mutate: waiting for the other run in this tree to end", flush=True)
            fcntl.flock(lock, fcntl.LOCK_EX)
    if not args.list:
        sync_tree()
    builds = {}
    limits = {}
    totals = []
    for rel, kind, (prefix, preset, targets, tests) in files:
        text = (ROOT / rel).read_text()
        mutants = from_stryker.get(rel, []) if kind == "js" else rule_mutants(rel, text, kind)
        chosen = mutants
        if args.sample and len(mutants) > args.sample:
            chosen = sorted(random.Random(f"{args.seed}:{rel}").sample(mutants, args.sample),
                            key=lambda x: (x[1], x[2]))
        print(f"== {rel}: {len(mutants)} mutants, trying {len(chosen)}"
              + (f" (sample, seed {args.seed})" if len(chosen) < len(mutants) else ""), flush=True)
        if args.list:
            for mutant in chosen:
                line, was, now = describe(rel, text, mutant)
                print(f"{rel}:{line}: [{mutant[0]}] {was}  ->  {now}")
            continue

        build = builds.setdefault(preset, Build(preset))
        build.configure()
        target = TREE / rel
        target.write_text(text)
        if (preset, targets, tests) not in limits:
            code, out = build.build(targets)
            if code != 0:
                sys.exit(f"scripts/mutate: the unchanged tree does not build:\n{out[-3000:]}")
            began = time.monotonic()
            code, out = build.test(tests)
            if code != 0:
                sys.exit(f"scripts/mutate: the tests fail on the unchanged tree:\n{out[-3000:]}")
            # A mutant may loop: give up on it at three times the clean run.
            limits[(preset, targets, tests)] = 3 * (time.monotonic() - began) + 30
        limit = limits[(preset, targets, tests)]

        counts = {"caught": 0, "not viable": 0, "equivalent": 0, "survived": 0}
        try:
            for number, mutant in enumerate(chosen, 1):
                name, start, end, new = mutant
                target.write_text(text[:start] + new + text[end:])
                line, was, now = describe(rel, text, mutant)
                code, out = build.build(targets)
                if code != 0:
                    verdict = "not viable"
                else:
                    code, out = build.test(tests, timeout=limit)
                    if code != 0:
                        verdict = "caught"
                    elif (rel, was, now) in equivalents:
                        verdict = "equivalent"
                    else:
                        verdict = "survived"
                counts[verdict] += 1
                print(f"[{number}/{len(chosen)}] {rel}:{line} {name}: {verdict}", flush=True)
                if verdict == "survived":
                    diff = difflib.unified_diff(text.splitlines(keepends=True),
                                                (text[:start] + new + text[end:]).splitlines(keepends=True),
                                                f"a/{rel}", f"b/{rel}", n=1)
                    print("".join(diff), end="", flush=True)
        finally:
            target.write_text(text)
        summary = (f"{rel}: tried {len(chosen)} of {len(mutants)}, caught {counts['caught']}, "
                   f"not viable {counts['not viable']}, equivalent {counts['equivalent']}, "
                   f"survived {counts['survived']}")
        print(summary, flush=True)
        totals.append((summary, counts["survived"]))

    if not args.list:
        print("== summary")
        for summary, _ in totals:
            print(summary)
        sys.exit(1 if any(survived for _, survived in totals) else 0)


if __name__ == "__main__":
    main()
