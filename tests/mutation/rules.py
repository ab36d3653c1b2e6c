"""The mutants of one file, by rules: for the kinds of file no installable
mutator reads (C++, CSS, shell, Python, XML, desktop entries, JSON, Debian's
control and rules), and the value mutants of JavaScript besides Stryker's.

A mutant is (rule, start, end, text): the stretch of the file from start to
end becomes text. Operator rules follow the classes of the rule-based
universal mutators (relational and logical operators swapped, negation
dropped, constants moved by one, guards forced, statements deleted); value
rules change what a line names rather than how it computes: a string or path
changed, a field or member named for a sibling, an enum or attribute value
swapped for another of its kind, an argument dropped."""

import re
from pathlib import Path

# Values that stand for one another: a reader given the other one does
# something else, and each is still valid where the first was.
PEERS = [
    ["standalone", "fullscreen", "minimal-ui", "browser"],
    ["yes", "no"],
    ["true", "false"],
    ["True", "False"],
    ["ON", "OFF"],
    ["desktop-application", "console-application", "addon", "generic"],
    ["desktop-id", "service", "url"],
    ["homepage", "bugtracker", "help", "contact"],
    ["default", "extra"],
    ["pointing", "keyboard", "touch", "gamepad"],
    ["Application", "Link", "Directory"],
    ["Depends", "Pre-Depends", "Recommends", "Suggests", "Enhances"],
    ["Build-Depends", "Build-Depends-Indep", "Build-Depends-Arch", "Build-Conflicts"],
    ["games", "misc", "utils"],
    ["optional", "extra"],
    ["ifeq", "ifneq"],
    ["export", "unexport"],
    ["ifdef", "ifndef"],
    ["polite", "assertive"],
]
# Enums that a file may name one member of: the others are its peers too.
ENUMS = [
    ["Qt::NoFocus", "Qt::TabFocus", "Qt::ClickFocus", "Qt::StrongFocus", "Qt::WheelFocus"],
    ["Qt::TabFocusReason", "Qt::BacktabFocusReason", "Qt::MouseFocusReason", "Qt::OtherFocusReason"],
]


def peers_of(value):
    out = []
    for group in PEERS + ENUMS:
        if value in group:
            out += [v for v in group if v != value and v not in out]
    return out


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


def _swap(table):
    return lambda m: table[m.group(1) if m.groups() else m.group(0)]


CPP_RULES = [
    ("relation", r"(?<=\s)(==|!=|<=|>=|<|>)(?=\s)",
     _swap({"==": ["!="], "!=": ["=="], "<": ["<="], "<=": ["<"], ">": [">="], ">=": [">"]})),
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

SH_TESTS = {"-z": ["-n"], "-n": ["-z"], "-eq": ["-ne"], "-ne": ["-eq"], "-lt": ["-le"], "-le": ["-lt"],
            "-gt": ["-ge"], "-ge": ["-gt"], "=": ["!="], "!=": ["="]}
SH_RULES = [
    ("logic", r"&&|\|\|", lambda m: ["||" if m.group(0) == "&&" else "&&"]),
    ("test", r"(?<=\s)(-z|-n|-eq|-ne|-lt|-le|-gt|-ge|=|!=)(?=\s)", _swap(SH_TESTS)),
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

PY_RULES = [
    ("relation", r"(?<=\s)(==|!=|<=|>=|<|>)(?=\s)",
     _swap({"==": ["!="], "!=": ["=="], "<": ["<="], "<=": ["<"], ">": [">="], ">=": [">"]})),
    ("relation", r"(?<=\s)(not in|in|is not|is)(?=\s)(?!.*\bfor\b.*\bin\b)",
     _swap({"in": ["not in"], "not in": ["in"], "is": ["is not"], "is not": ["is"]})),
    ("logic", r"\b(and|or)\b", _swap({"and": ["or"], "or": ["and"]})),
    ("negation", r"(?<![\w.])not (?!in\b)", [""]),
    ("arithmetic", r"(?<=\s)([-+])(?=\s)", lambda m: ["-" if m.group(1) == "+" else "+"]),
    ("constant", r"(?<![\w.])(0[xX][0-9a-fA-F]+|\d+)(?![\w.])", _number),
    ("boolean", r"\b(True|False)\b", _swap({"True": ["False"], "False": ["True"]})),
    ("guard", r"^\s*(?:if|elif|while) (.+):\s*$", "PYCONDITION"),
    ("return", r"\breturn (\S.*?)\s*$", [r"return not (\1)"]),
    # A keyword argument dropped: the callee's default takes its place.
    ("argument", r",\s*\w+=(?:[\w.\"'/-]+|\[[^\[\]]*\]|\([^()]*\))(?=\s*[,)])", [""]),
    # A command's option in a list of words, alone or with its value.
    ("argument", r"(?<=[\[,] )(\"-[^\"]*\",\s*)(\"[^\"-][^\"]*\",\s*)?", "OPTION"),
    ("statement", r"^(\s*)[\w.\[\]\"']+(\(.*\))?(\s*[-+]?=\s*\S.*)?\s*$", "PASS"),
]

MAKE_RULES = [
    ("value", r"\b(ifeq|ifneq|ifdef|ifndef|export|unexport|ON|OFF|yes|no)\b", lambda m: peers_of(m.group(1))),
    ("value", r"=\+(\w+)", [r"=-\1"]),
    # An option of a recipe or an assignment dropped, or a whole line of one.
    ("argument", r"(?<=\s)-{1,2}[A-Za-z][\w-]*(=\S+)?", [""]),
    ("statement", r"^\t.*$|^(?!(ifeq|ifneq|ifdef|ifndef|else|endif|%:|override_\w+:)\b)\s*\S.*$", [""]),
]

DESKTOP_RULES = [
    ("line", r"^(?!\[)\w[\w-]*(\[[\w@.-]+\])?=.*$", [""]),
]

CONTROL_RULES = [
    # A build profile's sense flipped, or the profile dropped.
    ("profile", r"<(!?)([\w.]+)>", lambda m: [f"<{'' if m.group(1) else '!'}{m.group(2)}>"]),
    ("profile", r"\s*<!?[\w.]+>", [""]),
    ("version", r"\((>=|<=|>>|<<|=) ([\w.~+-]*?)(\d+)\)",
     lambda m: [f"({m.group(1)} {m.group(2)}{int(m.group(3)) + 1})"]
     + ([f"({m.group(1)} {m.group(2)}{int(m.group(3)) - 1})"] if int(m.group(3)) else [])),
    # A dependency on a line of its own dropped.
    ("item", r"^\s+[a-z0-9${][^\s,]*.*,\s*$", [""]),
]

RULES = {"cpp": CPP_RULES, "sh": SH_RULES, "css": CSS_RULES, "py": PY_RULES, "make": MAKE_RULES,
         "desktop": DESKTOP_RULES, "control": CONTROL_RULES, "xml": [], "json": [], "js": []}


def kind_of(path):
    path = Path(path)
    if path.suffix in (".cpp", ".h"):
        return "cpp"
    if path.suffix in (".js", ".mjs"):
        return "js"
    if path.suffix == ".css":
        return "css"
    if path.suffix == ".py":
        return "py"
    if path.suffix in (".xml", ".ui"):
        return "xml"
    if path.suffix == ".desktop":
        return "desktop"
    if path.suffix in (".json", ".webmanifest"):
        return "json"
    if path.name == "control" and path.parent.name == "debian":
        return "control"
    if path.name == "rules" and path.parent.name == "debian" or path.name == "Makefile":
        return "make"
    if path.suffix == ".sh":
        return "sh"
    if not path.suffix and path.is_file():
        first = path.read_text(errors="replace").partition("\n")[0]
        if re.match(r"#!\s*(/usr/bin/env\s+)?(/bin/)?(ba)?sh\b", first):
            return "sh"
        if re.match(r"#!\s*(/usr/bin/env\s+)?(/usr/bin/)?python3?\b", first):
            return "py"
    return None


def scan(text, kind):
    """The mask of code (True outside comments and string literals, where the
    operator rules apply) and the string literals, as (start, end) of their
    contents, that the value rules may change."""
    mask = [True] * len(text)
    strings = []
    i, n = 0, len(text)
    hash_comments = kind in ("sh", "py", "make", "desktop", "control")
    slash_comments = kind in ("cpp", "js", "css")
    while i < n:
        c = text[i]
        start = i
        line_start = i == 0 or text[i - 1] == "\n"
        if (slash_comments and kind != "css" and text.startswith("//", i)
                or hash_comments and c == "#" and (kind in ("py", "make") or i == 0 or text[i - 1] in " \t\n")
                and (kind not in ("desktop", "control") or line_start)):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif slash_comments and text.startswith("/*", i) or kind == "xml" and text.startswith("<!--", i):
            close = "*/" if c == "/" else "-->"
            i = text.find(close, i + 2)
            i = n if i < 0 else i + len(close)
        elif kind == "cpp" and text.startswith('R"', i) and not text[i - 1:i].isalnum():
            delimiter = text[i + 2:text.find("(", i)]
            i = text.find(")" + delimiter + '"', i)  # a raw string: texts, not code
            i = n if i < 0 else i + len(delimiter) + 2
        elif kind == "cpp" and c == "#" and line_start:
            i = text.find("\n", i)  # preprocessor lines
            i = n if i < 0 else i
        elif kind == "py" and text.startswith(('"""', "'''"), i):
            i = text.find(c * 3, i + 3)  # docstrings and long texts: left alone
            i = n if i < 0 else i + 3
        elif (c == '"' and kind not in ("desktop", "control", "make", "xml")
              or c == "'" and kind in ("sh", "py", "js", "css")
              or c == "`" and kind == "js"
              or kind == "cpp" and c == "'" and not text[i - 1:i].isalnum()):
            quote = c
            i += 1
            while i < n and text[i] != quote and (text[i] != "\n" or quote == "`"):
                i += 2 if text[i] == "\\" and kind != "sh" or text[i] == "\\" and quote == '"' else 1
            # A Python f-string or a JavaScript template computes: no value of its own.
            prefix = text[max(0, start - 2):start]
            computed = kind == "py" and re.search(r"[fF][rR]?$|[rR][fF]$", prefix) or quote == "`" \
                or kind == "cpp" and quote == "'"
            if i < n and text[i] == quote and not computed:
                strings.append((start + 1, i))
            i += 1
        else:
            i += 1
            continue
        for j in range(start, min(i, n)):
            mask[j] = False
    return mask, strings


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


def balanced(s):
    return all(s.count(a) == s.count(b) for a, b in ("()", "[]", "{}"))


def value_mutants(value, kind):
    """What a string or a word may become: a peer value, the empty string, its
    letters in lower case (a name read case-sensitively), a path less one of
    its components."""
    out = list(peers_of(value))
    # A number's own rules move it by one; empty, it seldom even parses.
    if value and not value.isspace() and kind != "js" and not re.fullmatch(r"-?\d+", value):
        out.append("")  # Stryker empties JavaScript's strings itself
    if re.search(r"[A-Z]", value) and not re.search(r"\s", value) and value.lower() not in out:
        out.append(value.lower())
    if "/" in value and "://" not in value and not re.search(r"\s", value) and value not in ("/dev/null",):
        parts = value.split("/")
        named = [k for k, p in enumerate(parts) if p]
        if len(named) >= 2:
            for k in named:
                dropped = "/".join(parts[:k] + parts[k + 1:]).replace("//", "/")
                if dropped not in out and dropped != value:
                    out.append(dropped)
    return [v for v in out if v != value]


def neighbours(seen, at, value, count=1):
    """The nearest other values before and after position `at` among `seen`,
    a list of (position, value) in file order: a sibling field's name."""
    before = [v for p, v in seen if p < at and v != value]
    after = [v for p, v in seen if p > at and v != value]
    out = []
    for v in before[::-1][:count] + after[:count]:
        if v not in out:
            out.append(v)
    return out


def camel_words(name):
    return re.findall(r"[A-Z]+(?![a-z])|[A-Z][a-z0-9]*|[a-z0-9]+", name)


# Scope::Name, not a function (which `(` follows) nor a type (a name, a
# template's arguments, a pointer or a reference after it).
ENUM_USE = r"(==|!=)?(\s*)\b([A-Z]\w*(?:::[A-Z]\w*)*)::([A-Z]\w*)\b(?!\s*\(|\s+[A-Za-z_]|\s*[<*&])"


def enum_siblings(text, mask):
    """Scope::Name values in code, by scope: an enum's members seen in the
    file (not a function, which `(` follows)."""
    found = {}
    for m in re.finditer(ENUM_USE, text):
        if mask[m.start(3)]:
            found.setdefault(m.group(3), set()).add(m.group(4))
    return found


def sibling_values(scope, name, found, text="", at=0):
    """The other members of the enum that Scope::Name is one of, as far as the
    file shows them: in a class or namespace of Qt's, which hold many enums,
    those that share a first or last word with it (TabFocus, NoFocus); of the
    program's own enum, all, the nearest few in the file first."""
    members = found.get(scope, set()) - {name}
    if scope.startswith("Q"):
        words = camel_words(name)
        members = {o for o in members if camel_words(o)[:1] == words[:1] or camel_words(o)[-1:] == words[-1:]}
    def distance(other):
        where = [abs(m.start() - at) for m in re.finditer(rf"\b{scope}::{other}\b", text)]
        return (min(where) if where else 0, other)
    out = sorted(members, key=distance)[:4]
    for full in peers_of(f"{scope}::{name}"):
        other = full.rpartition("::")[2]
        if other not in out and other != name:
            out.append(other)
    return out


def sh_words(body, mask, offset):
    """The words of a shell line in code: (start, end) in the line."""
    return [(m.start(), m.end()) for m in re.finditer(r"[^\s;|&()<>]+", body) if mask[offset + m.start()]]


def line_values(kind, body, offset, text, mask, strings_here, context):
    """The value mutants of one line, as (rule, start, end, text) in the file."""
    out = []
    for start, end in strings_here:
        value = text[start:end]
        if kind == "py" and text[end + 1:end + 2] == ":" and text[start - 2:start - 1] in "{ ,":
            # A dictionary's key: a field of what the code writes or reads.
            for other in neighbours(context["keys"], start, value):
                out.append(("field", start, end, other))
        if kind == "sh" and "$" in value:
            # An expansion: only its literal path may change.
            for new in value_mutants(value, kind):
                if "/" in value and new and "$" in new:
                    out.append(("path", start, end, new))
            continue
        for new in value_mutants(value, kind):
            out.append(("string", start, end, new))
    if kind in ("cpp", "js"):
        for m in re.finditer(ENUM_USE, body):
            if not mask[offset + m.start(3)]:
                continue
            siblings = sibling_values(m.group(3), m.group(4), context["enums"], text, offset + m.start(4))
            s, e = offset + m.start(4), offset + m.end(4)
            for other in siblings:
                out.append(("enum", s, e, other))
                if m.group(1):
                    # The comparison turned around as well: `!= A` is `== B`
                    # only where the enum has no third member.
                    flip = "==" if m.group(1) == "!=" else "!="
                    out.append(("enum", offset + m.start(1), e, flip + m.group(2) + m.group(3) + "::" + other))
        # A member read of the same object named for another it has.
        for m in re.finditer(r"\b(\w+)(\.|->)([a-z]\w*)\b(?!\s*\()", body):
            if not mask[offset + m.start()]:
                continue
            s = offset + m.start(3)
            members = context["members"].get(m.group(1), [])
            for other in neighbours(members, s, m.group(3)):
                out.append(("member", s, offset + m.end(3), other))
    if kind == "sh":
        out += sh_values(body, offset, text, mask)
    return out


def sh_values(body, offset, text, mask):
    out = []
    words = sh_words(body, mask, offset)
    plain = [(s, e) for s, e in words if "'" not in body[s:e] and '"' not in body[s:e]]
    for k, (s, e) in enumerate(plain):
        word = body[s:e]
        if re.fullmatch(r"--?[A-Za-z][\w-]*(=.*)?", word) and word not in SH_TESTS and not re.search(
                r"\[\s[^\]]*$", body[:s]):
            # An option dropped, alone and with the value after it.
            cut_from = s
            while cut_from > 0 and body[cut_from - 1] in " \t":
                cut_from -= 1
            out.append(("argument", offset + cut_from, offset + e, ""))
            if "=" not in word and k + 1 < len(plain):
                ns, ne = plain[k + 1]
                between = body[e:ns]
                if between.strip() == "" and not body[ns].startswith(("-", "$", "\\")):
                    out.append(("argument", offset + cut_from, offset + ne, ""))
                    if "," in body[ns:ne]:
                        out += list_cuts(body, offset, ns, ne)
            if "=" in word and "," in word:
                out += list_cuts(body, offset, s + word.index("=") + 1, e)
        elif "/" in word and "$" not in word and "://" not in word and word != "/dev/null":
            for new in value_mutants(word, "sh"):
                if new:
                    out.append(("path", offset + s, offset + e, new))
        m = re.fullmatch(r"(\w+)=(\w+)", word)
        for new in peers_of(m.group(2)) if m else peers_of(word):
            vs = s + (len(m.group(1)) + 1 if m else 0)
            out.append(("value", offset + vs, offset + e, new))
    # A guard dropped: the command after `A &&` or `A ||` runs unguarded.
    ops = [m for m in re.finditer(r"&&|\|\|", body) if mask[offset + m.start()]]
    head = len(body) - len(body.lstrip())
    for m in ops:
        end = m.end()
        while end < len(body) and body[end] in " \t":
            end += 1
        segment = body[head:m.start()].strip()
        if segment and balanced(segment) and not segment.startswith(("if ", "while ", "elif ")):
            out.append(("guard", offset + head, offset + end, ""))
        elif segment.startswith(("if ", "while ", "elif ")):
            keyword = segment.split()[0] + " "
            if balanced(segment[len(keyword):]):
                out.append(("guard", offset + head + len(keyword), offset + end, ""))
        head = end
    return out


def list_cuts(body, offset, s, e):
    """A comma-separated value less one item, and cut to its first."""
    items = body[s:e].split(",")
    out = []
    for k in range(len(items)):
        out.append(("argument", offset + s, offset + e, ",".join(items[:k] + items[k + 1:])))
    if len(items) >= 3:
        out.append(("argument", offset + s, offset + e, items[0]))
    return out


def xml_mutants(text, mask):
    out = []
    attrs = {}
    tags = []
    for m in re.finditer(r"\s([\w:-]+)=\"([^\"]*)\"", text):
        if mask[m.start()]:
            attrs.setdefault(m.group(1), []).append((m.start(2), m.group(2)))
    elements = list(re.finditer(r"(?m)^([ \t]*)<([\w:-]+)((?:\s[^<>]*)?)>([^<>\n]*)</\2>[ \t]*\n", text))
    for m in elements:
        tags.append((m.start(2), m.group(2)))
    enums = {}
    for m in re.finditer(r">([A-Z]\w*)::([A-Z]\w*)<", text):
        enums.setdefault(m.group(1), set()).add(m.group(2))
    # A Designer file's elements are its widgets' properties, each read by
    # uic: their values carry the behaviour, the element names only its form.
    designer = bool(re.search(r"<ui version=", text))
    for m in re.finditer(r"<\?[^>]*\?>", text):
        for j in range(m.start(), m.end()):
            mask[j] = False  # the declaration names XML's own version and encoding
    for name, seen in attrs.items():
        for at, value in seen:
            if not mask[at]:
                continue
            others = peers_of(value) + [v for v in neighbours(seen, at, value) if v not in peers_of(value)]
            for new in others + [v for v in value_mutants(value, "xml") if v not in others]:
                out.append(("attribute", at, at + len(value), new))
    for m in elements:
        if not mask[m.start(2)]:
            continue
        # The element dropped, named for its sibling, its text changed.
        if not designer:
            out.append(("element", m.start(), m.end(), ""))
        for other in [] if designer else neighbours(tags, m.start(2), m.group(2)):
            new = f"{m.group(1)}<{other}{m.group(3)}>{m.group(4)}</{other}>\n"
            out.append(("element", m.start(), m.end(), new))
        value, at = m.group(4), m.start(4)
        news = []
        q = re.fullmatch(r"([A-Z]\w*)::([A-Z]\w*)", value)
        if q:
            news += [f"{q.group(1)}::{o}" for o in sibling_values(q.group(1), q.group(2), enums, text, at)]
        if re.fullmatch(r"-?\d+", value):
            news += [str(int(value) + 1), str(int(value) - 1)]
        news += [v for v in value_mutants(value, "xml") if v not in news]
        for new in news:
            out.append(("text", at, at + len(value), new))
    # A self-closing element dropped.
    for m in re.finditer(r"(?m)^[ \t]*<[\w:-]+(\s[^<>]*)?/>[ \t]*\n", text):
        if mask[m.start()]:
            out.append(("element", m.start(), m.end(), ""))
    return out


def desktop_values(body, offset):
    m = re.fullmatch(r"([\w-]+(?:\[[\w@.-]+\])?)=(.*)", body)
    if not m:
        return []
    key, value = m.group(1), m.group(2)
    out = []
    vs = offset + m.start(2)
    if value.endswith(";") or ";" in value:
        items = value.rstrip(";").split(";")
        for k in range(len(items)):
            rest = items[:k] + items[k + 1:]
            out.append(("item", vs, vs + len(value), ";".join(rest) + (";" if value.endswith(";") and rest else "")))
    else:
        for new in value_mutants(value, "desktop"):
            out.append(("value", vs, vs + len(value), new))
    return out


def control_values(body, offset, context):
    out = []
    m = re.match(r"([\w-]+):(\s*)(.*)$", body)
    if m:
        at = offset
        others = peers_of(m.group(1))
        for other in others:
            out.append(("field", at, at + len(m.group(1)), other))
        value = m.group(3)
        vs = offset + m.start(3)
        if m.group(1) == "Architecture":
            out += [("value", vs, vs + len(value), v) for v in ("any", "all") if v != value]
        elif m.group(1) in ("Section", "Priority", "Rules-Requires-Root") or value in ("yes", "no"):
            peers = peers_of(value) or (["binary-targets"] if value == "no" else [])
            out += [("value", vs, vs + len(value), v) for v in peers]
            if m.group(1) == "Rules-Requires-Root" and value == "no":
                out.append(("value", vs, vs + len(value), "binary-targets"))
        elif m.group(1) in ("Homepage", "Maintainer", "Source", "Package"):
            out += [("value", vs, vs + len(value), v) for v in value_mutants(value, "control")]
        # The first dependency of a list, on the field's own line.
        first = re.match(r"[a-z0-9${][^\s,]*[^,]*,\s*", value)
        if first and m.group(1) in context["relations"]:
            out.append(("item", vs, vs + first.end(), ""))
    return out


def rule_mutants(path, text, kind):
    """Every mutant of a file of this kind, in file order."""
    rules = RULES[kind]
    mask, strings = scan(text, kind)
    # The tests run a release build, where an assertion is compiled out, and
    # a static assertion either holds or does not build: no mutant there
    # changes what runs, over all its lines.
    checks = []
    if kind == "cpp":
        for m in re.finditer(r"\b(static_)?assert\(", text):
            close = condition_end(text, m.end() - 1) if mask[m.start()] else None
            if close is not None:
                checks.append((m.start(), close))
    context = {"enums": enum_siblings(text, mask), "keys": [], "members": {}, "relations": set()}
    if kind == "py":
        context["keys"] = [(s, text[s:e]) for s, e in strings if text[e + 1:e + 2] == ":"
                           and text[s - 2:s - 1] in "{ ,"]
    if kind in ("cpp", "js"):
        for m in re.finditer(r"\b(\w+)(\.|->)([a-z]\w*)\b(?!\s*\()", text):
            if mask[m.start()]:
                context["members"].setdefault(m.group(1), []).append((m.start(3), m.group(3)))
    if kind == "control":
        context["relations"] = {"Build-Depends", "Build-Depends-Indep", "Depends", "Recommends", "Suggests",
                                "Pre-Depends", "Enhances", "Build-Conflicts"}
        # The long description is prose for people, not a field a tool reads.
        for m in re.finditer(r"(?ms)^Description:.*?(?=^\S|\Z)", text):
            for j in range(m.start(), m.end()):
                mask[j] = False
    mutants = []
    if kind == "xml":
        mutants += xml_mutants(text, mask)
    offset = 0
    string_at = {}
    for s, e in strings:
        string_at.setdefault(text.count("\n", 0, s), []).append((s, e))
    for number, line in enumerate(text.splitlines(keepends=True)):
        body = line.rstrip("\n")
        # A shebang, or a line of a file that names its format: not ours to change.
        if number == 0 and body.startswith("#!"):
            offset += len(line)
            continue
        in_check = lambda at: any(first <= at <= last for first, last in checks)
        for name, pattern, replace in rules:
            for m in re.finditer(pattern, body):
                start, end = offset + m.start(), offset + m.end()
                whole_line = name in ("statement", "declaration", "line", "item") and m.start() == 0 \
                    and m.end() == len(body)
                # A command's word in a list starts with its quote: what
                # counts is the code before it.
                quoted_word = kind == "py" and name == "argument" and start > 0 and mask[start - 1]
                if not body.strip() or not mask[start] and not quoted_word \
                        and not (whole_line and mask[offset + len(body) - 1]):
                    continue
                if whole_line and not mask[offset + len(body) - 1] and kind != "control":
                    continue
                # A deleted line counts from its first character of code.
                at = max(start, offset + len(body) - len(body.lstrip()))
                if in_check(at):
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
                if replace == "PYCONDITION":
                    if balanced(m.group(1)) and mask[offset + m.start(1)]:
                        for value in ("True", "False"):
                            mutants.append((name, offset + m.start(1), offset + m.end(1), value))
                    continue
                if replace == "PASS":
                    # Python's block needs a statement: `pass` keeps its place.
                    if balanced(body) and not re.match(r"\s*(return|raise|import|from|def|class|pass|else|try)\b",
                                                         body) and not body.rstrip().endswith((":", ",", "(", "[", "{", "\\")):
                        mutants.append((name, offset, offset + len(body), m.group(1) + "pass"))
                    continue
                if replace == "OPTION":
                    mutants.append((name, offset + m.start(1), offset + m.end(1), ""))
                    if m.group(2):
                        mutants.append((name, start, end, ""))
                    continue
                texts = replace(m) if callable(replace) else [m.expand(r) for r in replace]
                for new in texts:
                    if whole_line and new == "":
                        mutants.append((name, offset, offset + len(line), ""))
                    else:
                        mutants.append((name, start, end, new))
        if kind in ("cpp", "js", "py", "sh"):
            here = [(s, e) for s, e in string_at.get(number, []) if not in_check(s)]
            mutants += [x for x in line_values(kind, body, offset, text, mask, here, context) if not in_check(x[1])]
        elif kind == "make" and mask[offset] and body.strip():
            for m in re.finditer(r"[^\s=]*/[^\s=]*", body):
                if mask[offset + m.start()] and "$" not in m.group(0):
                    for new in value_mutants(m.group(0), "make"):
                        if new:
                            mutants.append(("path", offset + m.start(), offset + m.end(), new))
        elif kind == "desktop" and mask[offset] and body.strip():
            mutants += desktop_values(body, offset)
        elif kind == "control" and mask[offset] and body.strip():
            mutants += control_values(body, offset, context)
        offset += len(line)
    if kind == "json":
        mutants += json_mutants(text, strings)
    # The rules can find the same change twice.
    unique = {}
    for mutant in mutants:
        key = (mutant[1], mutant[2], mutant[3])
        if text[mutant[1]:mutant[2]] != mutant[3] and key not in unique:
            unique[key] = mutant
    return sorted(unique.values(), key=lambda x: (x[1], x[2], x[0], x[3]))


def json_mutants(text, strings):
    out = []
    keys = [(s, text[s:e]) for s, e in strings if re.match(r"\s*:", text[e + 1:])]
    for s, e in strings:
        value = text[s:e]
        if re.match(r"\s*:", text[e + 1:]):
            for other in neighbours(keys, s, value):
                out.append(("field", s, e, other))
        else:
            for new in value_mutants(value, "json"):
                out.append(("string", s, e, new))
    for m in re.finditer(r"\b(true|false)\b|(?<![\w.\"])(\d+)(?![\w.\"])", text):
        if m.group(1):
            out.append(("boolean", m.start(), m.end(), "false" if m.group(1) == "true" else "true"))
        else:
            out += [("constant", m.start(), m.end(), v) for v in _number(m)]
    return out
