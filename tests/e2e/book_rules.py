"""The books' rules, checked by the same code as the C++ fixtures: the program
ravelund_book_rules_check (tests/support/book_rules.h), built beside the test programs, run on the data
folder. Its path comes from --book-rules-check (set by run() in first_start_e2e.py)."""
import os
import subprocess

CHECKER_VARIABLE = "RAVELUND_BOOK_RULES_CHECK"


def checker_beside(program):
    """Where the build puts the checker for a program built at build/src/ravelund."""
    return os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(program))), "tests",
                        "ravelund_book_rules_check")


def book_faults(folder):
    """One line per broken rule in the bases below the folder, empty when the books keep their rules."""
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
