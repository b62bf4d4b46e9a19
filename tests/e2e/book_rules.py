"""The books' rules, checked by the same code as the C++ fixtures: the program
ravelund_book_rules_check (tests/support/book_rules.h), built beside the test programs, run on the data
folder. Its path comes from --book-rules-check (set by run() in first_start_e2e.py)."""
import hashlib
import os
import subprocess

CHECKER_VARIABLE = "RAVELUND_BOOK_RULES_CHECK"


def checker_beside(program):
    """Where the build puts the checker for a program built at build/src/ravelund."""
    return os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(program))), "tests",
                        "ravelund_book_rules_check")


# The folder's bytes when the checker last found no fault, by folder: most steps (a window opened and
# closed) write nothing, and the same bytes keep the same rules, so the checker runs again only on a
# change. A run costs a few tenths of a second on a loaded machine, forty of them a script.
_KEPT = {}


def _fingerprint(folder):
    """Every file below the folder (the bases and their journals) by path and content."""
    digest = hashlib.blake2b()
    for root, folders, files in os.walk(folder):
        folders.sort()
        for name in sorted(files):
            path = os.path.join(root, name)
            digest.update(os.path.relpath(path, folder).encode() + b"\0")
            try:
                with open(path, "rb") as content:
                    for block in iter(lambda: content.read(1 << 20), b""):
                        digest.update(block)
            except OSError:  # gone meanwhile: the checker runs
                return None
            digest.update(b"\0")
    return digest.digest()


def book_faults(folder):
    """One line per broken rule in the bases below the folder, empty when the books keep their rules."""
    before = _fingerprint(folder)
    if before is not None and _KEPT.get(folder) == before:
        return []
    faults = _run_checker(folder)
    # Kept only if nothing changed while the checker read.
    if not faults and before is not None and _fingerprint(folder) == before:
        _KEPT[folder] = before
    return faults


def _run_checker(folder):
    checker = os.environ.get(CHECKER_VARIABLE, "")
    if not checker or not os.access(checker, os.X_OK):
        raise RuntimeError("the books' rules checker is not built: '%s'" % checker)
    done = subprocess.run([checker, folder], capture_output=True, text=True, timeout=120)
    if done.returncode not in (0, 1):
        raise RuntimeError("the books' rules checker failed (%d): %s" % (done.returncode, done.stderr.strip()))
    faults = [line for line in done.stdout.splitlines() if line.strip()]
    if done.returncode == 1 and not faults:
        raise RuntimeError("the books' rules checker found a fault and named none")
    return faults
