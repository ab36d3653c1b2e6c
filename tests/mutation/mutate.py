"""Mutation testing: plants one small fault at a time in the files named (or,
with --all, in every product file), each in a copy of the tree under
build/mutate, builds what the tests of that file need, runs them, and reports
each fault no test noticed. Run through scripts/mutate, which installs what
this needs."""

import argparse
import difflib
import fcntl
import hashlib
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from rules import kind_of, rule_mutants  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent
WORK = ROOT / "build" / "mutate"
NPM = WORK / "npm"
RESULTS = WORK / "results.tsv"
# What lintian is asked for, as scripts/package asks it.
LINTIAN = ["lintian", "--pedantic", "--display-info", "--display-experimental",
           "--fail-on", "error,warning,info,pedantic,experimental"]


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


def mutants_of(rel, kind, text, from_stryker):
    mutants = rule_mutants(rel, text, kind)
    if kind == "js":
        # Stryker's, and the value rules' that it has none of.
        seen = {(s, e, new) for _, s, e, new in from_stryker.get(rel, [])}
        mutants = sorted(from_stryker.get(rel, []) + [m for m in mutants if (m[1], m[2], m[3]) not in seen],
                         key=lambda x: (x[1], x[2], x[0], x[3]))
    return mutants


def read_equivalents(doc_text):
    """The known equivalent mutants, from the fenced block in docs/testing.md:
    entries of file:, was:, now: and why: lines."""
    block = re.search(r"```equivalent-mutants\n(.*?)```", doc_text, re.S)
    entries, entry = [], {}
    for line in (block.group(1).splitlines() if block else []):
        key, _, value = line.partition(":")
        if key.strip() in ("file", "was", "now", "why"):
            entry[key.strip()] = " ".join(value.split())
            if key.strip() == "why":
                entries.append((entry.get("file"), entry.get("was"), entry.get("now")))
                entry = {}
    return entries


def describe(text, mutant):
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


def stale_equivalents(entries, described):
    """The entries that name no mutant the rules make: a line since changed,
    or a rule since changed. `described` maps a file to its mutants' (was,
    now) pairs, or None for a file that is gone."""
    return [e for e in entries if described.get(e[0]) is None or (e[1], e[2]) not in described[e[0]]]


def mutant_ids(rel, text, mutants):
    """A name for each mutant that stays while the rest of the file changes:
    its rule, its line as it was and becomes, and which of the same it is."""
    ids, seen = [], {}
    for mutant in mutants:
        _, was, now = describe(text, mutant)
        key = f"{rel}\0{mutant[0]}\0{was}\0{now}"
        seen[key] = seen.get(key, 0) + 1
        ids.append(hashlib.sha1(f"{key}\0{seen[key]}".encode()).hexdigest()[:16])
    return ids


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


def tree_files():
    names = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                           cwd=ROOT, check=True, capture_output=True).stdout.decode().split("\0")
    return [n for n in names if n and (ROOT / n).is_file()]


def tree_hash(names):
    """What a verdict depends on: every file of the product and its tests. The
    documents are left out: a new equivalent or a note changes no verdict."""
    digest = hashlib.sha256()
    for name in sorted(names):
        if name.startswith("docs/") or name.endswith(".md"):
            continue
        digest.update(name.encode() + b"\0" + (ROOT / name).read_bytes() + b"\0")
    return digest.hexdigest()[:20]


def sync_tree(tree, names):
    """Copies the working tree's files into a scratch tree, leaving alone those
    unchanged so that the build there stays up to date (and putting back any
    that a stopped run left changed)."""
    for name in names:
        src, dst = ROOT / name, tree / name
        if dst.is_file() and dst.read_bytes() == src.read_bytes():
            continue
        dst.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(src, dst)


STOPPING = threading.Event()
RUNNING = set()
RUNNING_LOCK = threading.Lock()


def run(cmd, timeout=None, **kw):
    """Runs a command in its own process group, so that a mutant that hangs
    is stopped with all it started. Returns the exit code (None on timeout)
    and the output."""
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            start_new_session=True, **kw)
    with RUNNING_LOCK:
        RUNNING.add(proc)
    try:
        out, _ = proc.communicate(timeout=timeout)
        return proc.returncode, out
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        out, _ = proc.communicate()
        return None, out
    finally:
        with RUNNING_LOCK:
            RUNNING.discard(proc)


class Build:
    """One preset's build in a job's tree, configured once."""

    def __init__(self, tree, preset):
        self.tree = tree
        self.preset = preset
        self.dir = tree / "build" / ("web-cmake" if preset == "web" else preset)
        self.env = dict(os.environ)
        if shutil.which("ccache"):
            self.env.setdefault("CMAKE_CXX_COMPILER_LAUNCHER", "ccache")
            # Paths relative to the tree: one job's objects serve the others.
            self.env["CCACHE_BASEDIR"] = str(tree)
        if preset == "web":
            self.env["NODE_PATH"] = "/usr/share/nodejs"
        # A test that cannot find its programs must fail, not skip and pass.
        self.env["TICTACTOE_REQUIRE_DESKTOP_TESTS"] = "1"
        self.configured = False

    def configure(self):
        if self.configured:
            return 0, ""
        code, out = run(["cmake", "--preset", self.preset], cwd=self.tree, env=self.env)
        if code != 0:
            return code, f"configuring the {self.preset} preset failed:\n{out}"
        if self.preset == "web":
            web_tests = self.dir / "tests" / "web"
            if not (web_tests / "node_modules").is_dir():
                code, out = run(["npm", "ci", "--prefix", str(web_tests), "--no-audit", "--no-fund"],
                                cwd=self.tree, env=self.env)
                if code != 0:
                    return code, f"npm ci for the page's tests failed:\n{out}"
        self.configured = True
        return 0, ""

    def build(self, targets):
        if targets == "-":
            return 0, ""
        cmd = ["cmake", "--build", str(self.dir)]
        if targets != "all":
            cmd += ["--target", *targets.split()]
        return run(cmd, timeout=3600, cwd=self.tree, env=self.env)

    def count_tests(self, regex):
        code, out = run(["ctest", "--test-dir", str(self.dir), "-N", "-R", regex], cwd=self.tree, env=self.env)
        found = re.search(r"Total Tests: (\d+)", out)
        return int(found.group(1)) if code == 0 and found else 0

    def test(self, regex, timeout=None):
        return run(["ctest", "--test-dir", str(self.dir), "-R", regex, "-j2", "--stop-on-failure",
                    "--no-tests=error"], timeout=timeout, cwd=self.tree, env=self.env)


class PackageBuild:
    """The Debian package built in a job's tree, as scripts/package builds it,
    then checked by lintian as it checks it. The first build is whole; after
    it the build tree is kept (dpkg-buildpackage -nc) and only dh's record of
    what it did is cleared, so each mutant reruns every step of debian/rules
    and gets a new package in seconds where the code is unchanged. The
    targets are what DEB_BUILD_OPTIONS adds (nocheck where the package's own
    tests see nothing the ci preset's do not; - for none)."""

    def __init__(self, tree, preset):
        self.tree = tree
        self.preset = preset
        self.env = dict(os.environ)
        self.env.pop("TICTACTOE_REQUIRE_DESKTOP_TESTS", None)
        if shutil.which("ccache"):
            self.env["CCACHE_BASEDIR"] = str(tree)
        self.whole = True

    def configure(self):
        return 0, ""

    def build(self, targets):
        for old in self.tree.parent.glob("tictactoe_*"):
            old.unlink()
        for stale in ("debian/debhelper-build-stamp", "debian/files", "debian/tictactoe", "debian/.debhelper",
                      "debian/tmp"):
            path = self.tree / stale
            shutil.rmtree(path) if path.is_dir() else path.unlink(missing_ok=True)
        for substvars in (self.tree / "debian").glob("*.substvars"):
            substvars.unlink()
        env = dict(self.env, DEB_BUILD_OPTIONS=" ".join(["parallel=2"] + ([] if targets == "-" else targets.split())))
        if shutil.which("ccache"):
            env["PATH"] = "/usr/lib/ccache:" + env.get("PATH", "")
        cmd = ["dpkg-buildpackage", "-b", "-us", "-uc"] + ([] if self.whole else ["-nc"])
        code, out = run(cmd, timeout=3600, cwd=self.tree, env=env)
        self.whole = False
        return code, out

    def count_tests(self, regex):
        return 1

    def test(self, tests, timeout=None):
        changes = sorted(self.tree.parent.glob("tictactoe_*.changes"))
        if not changes:
            return 1, "no package was built"
        return run(LINTIAN + [str(c) for c in changes], timeout=timeout, cwd=self.tree.parent, env=self.env)


class Job:
    """One of --jobs workers: a tree of its own under build/mutate/jobs, with
    its own builds, so that no job sees another's mutant."""

    def __init__(self, number):
        self.number = number
        self.tree = WORK / "jobs" / str(number) / "tictactoe"
        self.builds = {}
        self.ready = {}
        self.synced = False

    def build_for(self, preset):
        if preset not in self.builds:
            self.builds[preset] = (PackageBuild if preset == "package" else Build)(self.tree, preset)
        return self.builds[preset]

    def prepare(self, row, names):
        """Builds the unchanged tree and runs its tests once per row: they must
        pass. Gives the time limit of a mutant's tests, or an error."""
        if not self.synced:
            sync_tree(self.tree, names)
            self.synced = True
        if row in self.ready:
            return self.ready[row]
        _, preset, targets, tests = row
        build = self.build_for(preset)
        code, out = build.configure()
        if code != 0:
            return None, out
        code, out = build.build(targets)
        if code != 0:
            return None, f"the unchanged tree does not build ({preset}: {targets}):\n{out[-3000:]}"
        if build.count_tests(tests) == 0:
            self.ready[row] = ("untested", "")
            return self.ready[row]
        began = time.monotonic()
        code, out = build.test(tests)
        if code != 0:
            return None, f"the tests fail on the unchanged tree ({tests}):\n{out[-3000:]}"
        # A mutant may loop: give up on it at three times the clean run.
        self.ready[row] = (3 * (time.monotonic() - began) + 30, "")
        return self.ready[row]

    def judge(self, item, names):
        limit, error = self.prepare(item["row"], names)
        if limit is None:
            return None, error
        if limit == "untested":
            return "survived", "no test"
        _, preset, targets, tests = item["row"]
        build = self.build_for(preset)
        target = self.tree / item["rel"]
        text = item["text"]
        _, start, end, new = item["mutant"]
        target.write_text(text[:start] + new + text[end:])
        try:
            code, _ = build.build(targets)
            if code != 0:
                return "not viable", ""
            code, _ = build.test(tests, timeout=limit)
            return ("caught" if code != 0 else "survived"), ""
        finally:
            target.write_text(text)


def read_results(digest):
    done = {}
    if RESULTS.exists():
        for line in RESULTS.read_text().splitlines():
            fields = line.split("\t")
            if len(fields) >= 5 and fields[0] == digest:
                done[(fields[1], fields[2])] = (fields[3], float(fields[4]), fields[7] if len(fields) > 7 else "")
    return done


def folder_of(rel):
    return str(Path(rel).parent) if "/" in rel else "."


def summary_line(label, counts):
    return (f"{label}: {counts['mutants']} mutants, tried {counts['tried']}, caught {counts['caught']}, "
            f"not viable {counts['not viable']}, equivalent {counts['equivalent']}, survived {counts['survived']}")


def main():
    parser = argparse.ArgumentParser(prog="scripts/mutate", description=__doc__)
    parser.add_argument("files", nargs="*", metavar="FILE")
    parser.add_argument("--all", action="store_true",
                        help="every product file that tests/mutation/tests.tsv maps and a rule reads")
    parser.add_argument("--sample", type=int, default=None,
                        help="mutants tried at most per file, drawn at random (default 20, with --all 0; 0: all)")
    parser.add_argument("--seed", type=int, default=None, help="seed of the draw (default: a new one each run)")
    parser.add_argument("--list", action="store_true", help="list the mutants and stop")
    parser.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)),
                        help="mutants judged at once, each in a tree of its own (default: the cores)")
    args = parser.parse_args()
    if not args.files and not args.all:
        parser.error("name a FILE, or --all")
    sample = args.sample if args.sample is not None else (0 if args.all else 20)
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1, 1 << 31)
    began = time.monotonic()

    table = load_table()
    names = tree_files()
    files = []
    if args.all:
        for rel in names:
            kind = kind_of(ROOT / rel)
            row = row_for(rel, table)
            if kind and row and row[1] != "none":
                files.append((rel, kind, row))
    for name in args.files:
        path = (Path.cwd() / name).resolve()
        rel = str(path.relative_to(ROOT))
        kind = kind_of(path) if path.is_file() else None
        row = row_for(rel, table)
        if kind is None or row is None or row[1] == "none":
            sys.exit(f"scripts/mutate: {name}: no rules for this kind of file, or no tests mapped to it "
                     f"in tests/mutation/tests.tsv")
        if rel not in [f[0] for f in files]:
            files.append((rel, kind, row))

    doc = ROOT / "docs" / "testing.md"
    entries = read_equivalents(doc.read_text() if doc.exists() else "")
    equivalents = set(entries)
    # Every file the list names is made as well: an entry that no mutant
    # matches any more is a note about code that has gone.
    listed = {e[0] for e in entries}
    kinds = {rel: kind_of(ROOT / rel) for rel in listed if (ROOT / rel).is_file()}
    js = sorted({rel for rel, kind, _ in files if kind == "js"} | {r for r, k in kinds.items() if k == "js"})
    from_stryker = stryker_mutants(js) if js else {}
    described = {}
    for rel in listed:
        if kinds.get(rel):
            text = (ROOT / rel).read_text()
            described[rel] = {describe(text, m)[1:] for m in mutants_of(rel, kinds[rel], text, from_stryker)}
    stale = stale_equivalents(entries, described)
    for file, was, now in stale:
        print(f"scripts/mutate: docs/testing.md lists an equivalent mutant that no rule makes any more:\n"
              f"  file: {file}\n  was:  {was}\n  now:  {now}", file=sys.stderr)

    print(f"== seed {seed}" + ("" if args.seed is not None else " (give --seed to draw the same again)"), flush=True)
    work = []
    per_file = {}
    for rel, kind, row in files:
        text = (ROOT / rel).read_text()
        mutants = mutants_of(rel, kind, text, from_stryker)
        ids = mutant_ids(rel, text, mutants)
        chosen = list(range(len(mutants)))
        if sample and len(mutants) > sample:
            chosen = sorted(random.Random(f"{seed}:{rel}").sample(chosen, sample))
        per_file[rel] = {"kind": kind, "mutants": len(mutants), "tried": len(chosen)}
        print(f"== {rel}: {len(mutants)} mutants, trying {len(chosen)}"
              + (f" (sample, seed {seed})" if len(chosen) < len(mutants) else ""), flush=True)
        for k in chosen:
            work.append({"rel": rel, "kind": kind, "row": row, "text": text, "mutant": mutants[k], "id": ids[k]})
            if args.list:
                line, was, now = describe(text, mutants[k])
                print(f"{rel}:{line}: [{mutants[k][0]}] {was}  ->  {now}")
    if args.list:
        folders = {}
        for rel, info in per_file.items():
            f = folders.setdefault(folder_of(rel), [0, 0])
            f[0] += 1
            f[1] += info["mutants"]
        print("== mutants per folder")
        for folder in sorted(folders):
            print(f"{folder}: {folders[folder][0]} files, {folders[folder][1]} mutants")
        print(f"all: {len(per_file)} files, {sum(i['mutants'] for i in per_file.values())} mutants")
        sys.exit(1 if stale else 0)
    if stale:
        sys.exit("scripts/mutate: remove or correct the entries above in docs/testing.md first")

    # One run at a time: a second would copy the first one's mutants away,
    # or build them into its own.
    WORK.mkdir(parents=True, exist_ok=True)
    lock = open(WORK / "lock", "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        print("scripts/mutate: waiting for the other run in this tree to end", flush=True)
        fcntl.flock(lock, fcntl.LOCK_EX)

    digest = tree_hash(names)
    done = read_results(digest)
    pending = [w for w in work if (w["rel"], w["id"]) not in done]
    if len(pending) < len(work):
        print(f"== {len(work) - len(pending)} mutants judged before on this tree ({digest}): not run again",
              flush=True)
    jobs = [Job(n) for n in range(max(1, min(args.jobs, len(pending))))]
    print(f"== {len(pending)} mutants to judge, in {len(jobs)} jobs", flush=True)

    results = open(RESULTS, "a")
    lock_out = threading.Lock()
    queue = list(pending)
    failure = []
    counter = [len(work) - len(pending)]

    def worker(job):
        while not STOPPING.is_set():
            with lock_out:
                if not queue:
                    return
                item = queue.pop(0)
            if job.prepare(item["row"], names)[0] is None:
                with lock_out:
                    failure.append(job.prepare(item["row"], names)[1])
                STOPPING.set()
                return
            start = time.monotonic()  # the mutant's own time, not the setup's
            verdict, note = job.judge(item, names)
            seconds = time.monotonic() - start
            if verdict is None:
                with lock_out:
                    failure.append(note)
                STOPPING.set()
                return
            if STOPPING.is_set():
                return  # stopped part-way: the verdict may be the stop's
            line, was, now = describe(item["text"], item["mutant"])
            with lock_out:
                done[(item["rel"], item["id"])] = (verdict, seconds, note)
                results.write(f"{digest}\t{item['rel']}\t{item['id']}\t{verdict}\t{seconds:.1f}\t{line}\t"
                              f"{item['mutant'][0]}\t{note}\n")
                results.flush()
                counter[0] += 1
                shown = "equivalent" if verdict == "survived" and (item["rel"], was, now) in equivalents else verdict
                print(f"[{counter[0]}/{len(work)}] {item['rel']}:{line} {item['mutant'][0]}: {shown}"
                      + (f" ({note})" if note else "") + f" [{seconds:.0f} s]", flush=True)
                if shown == "survived" and not note:
                    text, (_, s, e, new) = item["text"], item["mutant"]
                    diff = difflib.unified_diff(text.splitlines(keepends=True),
                                                (text[:s] + new + text[e:]).splitlines(keepends=True),
                                                f"a/{item['rel']}", f"b/{item['rel']}", n=1)
                    print("".join(diff), end="", flush=True)

    threads = [threading.Thread(target=worker, args=(job,), daemon=True) for job in jobs]
    for t in threads:
        t.start()
    try:
        for t in threads:
            while t.is_alive():
                t.join(1)
    except KeyboardInterrupt:
        STOPPING.set()
        with RUNNING_LOCK:
            for proc in list(RUNNING):
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        sys.exit("scripts/mutate: stopped; the verdicts so far are kept, and the next run goes on from them")
    if failure:
        sys.exit(f"scripts/mutate: {failure[0]}")

    # The figures: per file, per folder, in all; with the time a mutant took.
    totals = {}
    seconds_by_kind = {}
    untested = set()
    for item in work:
        verdict, seconds, note = done[(item["rel"], item["id"])]
        _, was, now = describe(item["text"], item["mutant"])
        if verdict == "survived" and (item["rel"], was, now) in equivalents:
            verdict = "equivalent"
        for label in (item["rel"], folder_of(item["rel"]) + "/", "all"):
            counts = totals.setdefault(label, {"mutants": 0, "tried": 0, "caught": 0, "not viable": 0,
                                               "equivalent": 0, "survived": 0})
            counts["tried"] += 1
            counts[verdict] += 1
        if note == "no test":
            untested.add(item["rel"])
        else:
            seconds_by_kind.setdefault(item["kind"], []).append(seconds)
    for rel, info in per_file.items():
        for label in (rel, folder_of(rel) + "/", "all"):
            totals.setdefault(label, {"mutants": 0, "tried": 0, "caught": 0, "not viable": 0,
                                      "equivalent": 0, "survived": 0})["mutants"] += info["mutants"]
    print("== summary")
    for rel in per_file:
        print(summary_line(rel, totals[rel]) + (" (no test can see it yet)" if rel in untested else ""))
    print("== per folder")
    for label in sorted(k for k in totals if k.endswith("/")):
        print(summary_line(label, totals[label]))
    print(summary_line("all", totals["all"]))
    for kind, times in sorted(seconds_by_kind.items()):
        print(f"{kind}: {sum(times) / len(times):.0f} s a mutant on average, over {len(times)}")
    print(f"== {(time.monotonic() - began) / 60:.1f} minutes, {len(jobs)} jobs, seed {seed}")
    sys.exit(1 if totals["all"]["survived"] else 0)


if __name__ == "__main__":
    main()
