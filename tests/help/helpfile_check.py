#!/usr/bin/env python3
"""Checks the help file against the interpreter it describes.

  helpfile_check.py OXRUN HELPFILE [--fill]

Every built-in command has a topic, every topic names a command or is one of
the language topics, and every topic's example (its first ..code block) runs
through oxrun (autoexec off) to its end with exit code 0; when a ..white block
follows the example, the example prints exactly its lines. Each example runs
in a scratch folder of its own, beside a copy of the help file. With --fill, examples without a shown output
get one from their run (for writing the file; the check itself never writes).
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

# Topics about the language itself rather than one command.
LANGUAGE_TOPICS = {"language", "words", "conditions", "operators", "expressions", "preprocessor",
                   "radix", "typed", "jumps", "encrypted", "modules"}
# A command whose name cannot stand on a topic line (".." is a directive):
# its topic has another name.
TOPIC_OF = {".": "dot"}


def topics(path):
    """The topics in file order: name, first line index, lines."""
    found, current = [], None
    with open(path, encoding="latin-1") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if line.startswith(".") and not line.startswith(".."):
            current = [line[1:], i, []]
            found.append(current)
        elif current:
            current[2].append(line)
    return found, lines


def example(body):
    """The first code block and the output block right after it, if any."""
    code, shown, i = None, None, 0
    while i < len(body):
        if body[i].lower() == "..code":
            j = body.index("..end", i)
            code = body[i + 1:j]
            if j + 1 < len(body) and body[j + 1].lower() == "..white":
                k = body.index("..end", j + 1)
                shown = body[j + 2:k]
            return code, shown, j
        i += 1
    return None, None, None


# A hang guard for one example, stretched for a slow or crowded machine as
# every bound of the tests is (KESMOOR_TIME_FACTOR, tests/CMakeLists.txt).
def time_factor():
    value = os.environ.get("KESMOOR_TIME_FACTOR", "")
    return int(value) if value.isdigit() and int(value) > 0 else 1


EXAMPLE_SECONDS = 60 * time_factor()

# Printed after the example: an example that fails stops before it.
DONE = "--example done--"


def run(oxrun, code, helpfile=None):
    # An unknown word would otherwise run as a system command.
    code = ["autoexec off"] + code
    if not code[-1].startswith("exit"):
        code = code + ["puts {%s}" % DONE]
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "example.oxl")
        if helpfile:
            shutil.copy(helpfile, os.path.join(work, "oxlin.man"))
        with open(script, "w", encoding="latin-1") as f:
            f.write("\n".join(code) + "\n")
        p = subprocess.run([oxrun, script], cwd=work, stdin=subprocess.DEVNULL,
                           capture_output=True, timeout=EXAMPLE_SECONDS)
    out = p.stdout.decode("latin-1").replace("\r\n", "\n").replace("\r", "\n")
    rc = p.returncode
    if code and code[-1] == "puts {%s}" % DONE:
        if out.endswith(DONE + "\n"):
            out = out[:-len(DONE) - 1]
        elif rc == 0:
            rc = -1
    return rc, out


def main():
    oxrun, path = os.path.abspath(sys.argv[1]), sys.argv[2]
    fill = "--fill" in sys.argv[3:]
    found, lines = topics(path)
    names = [t[0] for t in found]
    faults = []
    rc, out = run(oxrun, ["foreach c [lsort [commands]] { puts $c }"])
    commands = [c for c in out.split("\n") if c]
    if rc != 0 or not commands:
        print("cannot list the commands")
        return 1
    for c in commands:
        if TOPIC_OF.get(c, c) not in names:
            faults.append("no topic for the command '%s'" % c)
    known = set(TOPIC_OF.get(c, c) for c in commands) | LANGUAGE_TOPICS
    for n in names:
        if n not in known:
            faults.append("the topic '%s' names no command" % n)
        if names.count(n) > 1:
            faults.append("the topic '%s' is there twice" % n)
    inserts = []
    examples = [(name, start) + example(body) for name, start, body in found]
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        runs = list(pool.map(lambda e: run(oxrun, e[2], path) if e[2] is not None else None, examples))
    for (name, start, code, shown, end), ran in zip(examples, runs):
        if code is None:
            faults.append("the topic '%s' has no example" % name)
            continue
        rc, out = ran
        got = out.rstrip("\n").split("\n") if out.strip("\n") else []
        if rc != 0:
            faults.append("the example of '%s' ends with code %d:\n%s" % (name, rc, out))
        elif shown is not None and [s.rstrip() for s in got] != shown:
            faults.append("the example of '%s' prints:\n%s\ninstead of:\n%s" % (name, "\n".join(got), "\n".join(shown)))
        elif shown is None and fill and got and not any(g.startswith(".") for g in got):
            inserts.append((start + 1 + end + 1, ["..white"] + [g.rstrip() for g in got] + ["..end"]))
    if fill and inserts:
        for at, block in sorted(inserts, reverse=True):
            lines[at:at] = block
        with open(path, "w", encoding="latin-1") as f:
            f.write("\n".join(lines))
    for f in faults:
        print(f)
    print("%d topics, %d commands, %d faults" % (len(found), len(commands), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
