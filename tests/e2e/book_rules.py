"""The books' rules every base of a data folder keeps after any step a person takes, read with
sqlite3 as another program reads the bases (the same rules as tests/support/book_rules.h, but for
the series of pending copies, which only the program's own series rule tells):
- each transfer row has exactly one mirror in the same table of the same base: the row of the
  third-party account with the same date and amount, the other direction, naming the first account;
- no row is both posted (Mouvements) and pending (MouvementsEnAttente) in one base;
- every posted row is dated within its base's exercise.
"""
import calendar
import os
import re
import sqlite3

TRANSFER = "('Transfer sent','Transfer received','Advance','Buy up')"


def _pair_query(table):
    # A composite's lines are no transfer's side, whatever their instrument.
    side = " AND {r}.Instrument IN %s AND COALESCE({r}.Nature, '') NOT IN ('Global','Detail','Multi','Split')" % TRANSFER
    return ("SELECT r.Ordinal, r.Compte, r.Tier, r.DateOperation, r.Montant, r.DebitCredit, "
            "(SELECT COUNT(*) FROM {t} m WHERE m.Compte = r.Tier AND m.Tier = r.Compte AND "
            "m.DateOperation = r.DateOperation AND m.Montant = r.Montant AND m.DebitCredit IN ('D','C') AND "
            "m.DebitCredit <> r.DebitCredit" + side.format(r="m") + "), "
            "(SELECT COUNT(*) FROM {t} s WHERE s.Compte = r.Compte AND s.Tier = r.Tier AND "
            "s.DateOperation = r.DateOperation AND s.Montant = r.Montant AND s.DebitCredit = r.DebitCredit" +
            side.format(r="s") + ") "
            "FROM {t} r WHERE 1" + side.format(r="r") + " AND r.Tier IN (SELECT Compte FROM ComptesCourants) "
            "ORDER BY r.Ordinal").replace("{t}", table)


def _tables(base):
    return {row[0] for row in base.execute("SELECT name FROM sqlite_master WHERE type = 'table'")}


def _exercise_months(folder):
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".db"):
            continue
        try:
            with sqlite3.connect("file:%s?mode=ro" % os.path.join(folder, name), uri=True, timeout=30) as base:
                if "ExerciseDates" in _tables(base):
                    row = base.execute("SELECT MonthStartOfExercise, MonthEndOfExercise FROM ExerciseDates").fetchone()
                    if row:
                        return int(row[0]), int(row[1])
        except sqlite3.DatabaseError:
            continue
    return None


def _exercise_of(name, months):
    """First and last day of the exercise a base's name tells ("...2026.db", "...2025-2026.db")."""
    if not months:
        return None
    start, end = months
    fiscal = re.search(r"(\d{4})-(\d{4})\.db$", name)
    plain = re.search(r"(\d{4})\.db$", name)
    if fiscal:
        first, last = int(fiscal.group(1)), int(fiscal.group(2))
    elif plain:
        first = last = int(plain.group(1))
    else:
        return None
    return ("%04d-%02d-01" % (first, start),
            "%04d-%02d-%02d" % (last, end, calendar.monthrange(last, end)[1]))


def book_faults(folder):
    """One line per broken rule in the bases of the folder, empty when the books keep their rules."""
    faults = []
    months = _exercise_months(folder)
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".db"):
            continue
        try:
            with sqlite3.connect("file:%s?mode=ro" % os.path.join(folder, name), uri=True, timeout=30) as base:
                tables = _tables(base)
                if not {"Mouvements", "MouvementsEnAttente", "ComptesCourants"} <= tables:
                    continue
                for table in ("Mouvements", "MouvementsEnAttente"):
                    for ordinal, account, tier, date, amount, direction, mirrors, alike in \
                            base.execute(_pair_query(table)):
                        where = "%s %s: row %s of '%s' naming '%s', %s, %s %s" % (
                            name, table, ordinal, account, tier, date, direction, amount)
                        if account == tier:
                            faults.append(where + " names its own account")
                        elif mirrors != alike:
                            faults.append(where + " has %d mirror(s) for %d row(s) alike" % (mirrors, alike))
                for ordinal, account in base.execute(
                        "SELECT m.Ordinal, m.Compte FROM Mouvements m JOIN MouvementsEnAttente p "
                        "ON p.Ordinal = m.Ordinal AND p.Compte IS m.Compte AND p.DateOperation IS m.DateOperation "
                        "AND p.Montant IS m.Montant AND p.DebitCredit IS m.DebitCredit AND p.Tier IS m.Tier "
                        "ORDER BY m.Ordinal"):
                    faults.append("%s: row %s of '%s' is both posted and pending" % (name, ordinal, account))
                exercise = _exercise_of(name, months)
                if exercise:
                    for ordinal, account, date in base.execute(
                            "SELECT Ordinal, Compte, DateOperation FROM Mouvements WHERE DateOperation GLOB "
                            "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND (DateOperation < ? OR "
                            "DateOperation > ?) ORDER BY Ordinal", exercise):
                        faults.append("%s Mouvements: row %s of '%s' dated %s lies outside the exercise %s to %s" %
                                      (name, ordinal, account, date, exercise[0], exercise[1]))
        except sqlite3.DatabaseError:
            continue  # no base: no books to check
    return faults
