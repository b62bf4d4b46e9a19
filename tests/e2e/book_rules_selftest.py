#!/usr/bin/env python3
"""The books' rules check of the end-to-end tier skips the checker only on bytes it passed: a stand-in
checker (faults where a file holds "broken", each run noted) on a temporary data folder, changed step
by step as the program changes its bases. Exits 1 naming each step that went wrong."""
import os
import stat
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import book_rules  # noqa: E402

CHECKER = """#!/bin/sh
echo run >>"$0.runs"
if grep -rqs broken "$1"; then echo "a rule broken in $1"; exit 1; fi
exit 0
"""


def rewrite_keeping_time(path, text):
    """The same length, size and modification time: only the content tells the change."""
    held = os.stat(path)
    with open(path, "w") as file:
        file.write(text)
    os.utime(path, ns=(held.st_atime_ns, held.st_mtime_ns))


def main():
    work = tempfile.mkdtemp(prefix="ravelund-book-rules.")
    checker = os.path.join(work, "check.sh")
    with open(checker, "w") as file:
        file.write(CHECKER)
    os.chmod(checker, stat.S_IRWXU)
    os.environ[book_rules.CHECKER_VARIABLE] = checker
    folder = os.path.join(work, "Ravelund")
    os.makedirs(os.path.join(folder, "2026"))
    base = os.path.join(folder, "2026", "annual.db")
    with open(base, "w") as file:
        file.write("rows 1")

    def runs():
        with open(checker + ".runs") as file:
            return len(file.read().split())

    def add_journal():
        with open(base + "-journal", "w") as file:
            file.write("pages")

    # What the step does, then whether the checker must run and the faults it must give.
    steps = [
        ("first look", lambda: None, True, False),
        ("nothing written", lambda: None, False, False),
        ("a row changed in place", lambda: rewrite_keeping_time(base, "rows 2"), True, False),
        ("nothing written again", lambda: None, False, False),
        ("a journal beside the base", add_journal, True, False),
        ("the journal gone", lambda: os.remove(base + "-journal"), True, False),
        ("a rule broken in place", lambda: rewrite_keeping_time(base, "broken"), True, True),
        ("still broken, nothing written", lambda: None, True, True),
        ("mended", lambda: rewrite_keeping_time(base, "rows 3"), True, False),
        ("back to bytes passed before", lambda: rewrite_keeping_time(base, "rows 2"), True, False),
    ]
    wrong = []
    for name, step, runs_checker, faulty in steps:
        step()
        before = runs() if os.path.exists(checker + ".runs") else 0
        faults = book_rules.book_faults(folder)
        ran = runs() > before
        if ran != runs_checker:
            wrong.append("%s: the checker %s" % (name, "ran" if ran else "did not run"))
        if bool(faults) != faulty:
            wrong.append("%s: faults %s" % (name, faults))
    for line in wrong:
        print(line)
    if not wrong:
        print("every step checked as its bytes ask")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
