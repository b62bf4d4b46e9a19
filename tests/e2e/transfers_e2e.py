#!/usr/bin/env python3
"""A transfer's two sides cross the display cut-off and the year's end together, in the program as a
person starts it on a day of the test's choosing. After a first start answered by keys, a savings
account is put in the books as its editor stores it, and a transfer with a pending copy inside the
cut-off is written as an entry with one repetition leaves it, while the program runs. The pending
list closed by Escape shows the account again (its cut-off step), and the row menu's Delete takes the
copy: both sides go, nothing waits. Then the same on 28 December with a copy of 2 January, and the
program started again on 2 January: both sides are posted in the 2027 base. Last, the savings
account renamed from the accounts management of 2027 bears its new name in both years, at its place,
with no third party of its old name left. Every step is followed by the check of the books' rules
(book_rules.py).

Usage: transfers_e2e.py --program PATH --output FOLDER [--language English|French]
Needs DISPLAY (a screen that openbox manages: scripts/own-display.sh --window-manager).
"""
import os
import signal
import sqlite3
import sys

from first_start_e2e import first_start, menu_item, open_popup, query, run
from windows_e2e import WORDS as MOVE_WORDS
from windows_e2e import delete
from xscreen import (Failure, active_window, click, is_dialog_window, key, menus_on, published, save_png, type_text,
                     visible_windows, wait_for, window_name, window_picture)

# The day the program takes for today: libfaketime, preloaded, sets the clock the program reads,
# and leaves the monotonic clock its timers wait on alone.
FAKETIME_LIBRARY = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1"

AMOUNT = 10000


def set_today(day):
    """The program started from now on takes `day` ("YYYY-MM-DD") for today."""
    if not os.path.exists(FAKETIME_LIBRARY):
        raise Failure("libfaketime is not installed (%s)" % FAKETIME_LIBRARY)
    os.environ["LD_PRELOAD"] = FAKETIME_LIBRARY
    os.environ["FAKETIME"] = "@%s 10:00:00" % day
    os.environ["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"


def folder(s):
    return os.path.join(s.books, "Ravelund")


def base_file(s, year):
    return os.path.join(folder(s), "Ravelund%s.db" % year)


def add_savings(s):
    """A savings account, its row as the editor wrote the first account's, under another name."""
    with sqlite3.connect(s.annual_base(), timeout=30) as base:
        base.execute("CREATE TEMP TABLE copy AS SELECT * FROM ComptesCourants WHERE Compte = 'Main'")
        base.execute("UPDATE copy SET Compte = 'Livret', Type = 'Savings', Rank = 1, SoldeInitial = 0")
        base.execute("INSERT INTO ComptesCourants SELECT * FROM copy")
        base.execute("DROP TABLE copy")
        base.execute("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES ('Livret', 'Savings', 1, 'EUR')")


def write_transfer(s, posted, pending):
    """A transfer of 100,00 from Main to Livret on `posted` and its copy on `pending`, each a pair of
    rows as the entry writes them, the copy in MouvementsEnAttente as Repetition leaves it."""
    with sqlite3.connect(s.annual_base(), timeout=30) as base:
        ordinal = base.execute("SELECT MAX(m) FROM (SELECT MAX(Ordinal) AS m FROM Mouvements UNION ALL "
                               "SELECT MAX(Ordinal) FROM MouvementsEnAttente)").fetchone()[0] or 0
        for table, day in (("Mouvements", posted), ("MouvementsEnAttente", pending)):
            for account, tier, instrument, direction in (("Main", "Livret", "Transfer sent", "D"),
                                                         ("Livret", "Main", "Transfer received", "C")):
                ordinal += 1
                base.execute("INSERT INTO %s (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, "
                             "Tier, DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, "
                             "NoteDetail) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Account to account transfer', '', "
                             "'savings', '', 0, '')" % table,
                             (ordinal, account, day, day, instrument, tier, direction, AMOUNT))
    with sqlite3.connect(s.general_base(), timeout=30) as general:
        general.execute("UPDATE Ordinals SET Ordinal = MAX(Ordinal, ?)", (ordinal,))


def rows(s, path, table):
    return query(path, "SELECT Compte, DateOperation, DebitCredit, Montant FROM %s ORDER BY DateOperation, Compte"
                 % table)


# The title of the chooser the Account button opens, the exercise after it.
CHOOSER_TITLE = {"English": "Selection of account", "French": "Choix du compte"}


def show_account_again(s, count):
    """The Account button, found by its label once it is on, then the first account in its chooser
    (it opens with the keys on its list: Home lights the first account, Return takes it): the account
    is shown again, its cut-off step run. The chooser goes before the account is shown: the list
    painting `count` rows, the rows the test wrote among them, tells the step is done."""
    main = main_window(s)
    s.active(main, "the main window")
    wait_for(lambda: s.control(main, label="Account", kind="wxButton")["enabled"], "the Account button to be on")
    s.click_control(main, label="Account", kind="wxButton")
    chooser = s.new_window("the account chooser", CHOOSER_TITLE[s.language])
    s.drawn(chooser, "transfers_account_chooser")
    s.active(chooser, "the account chooser")
    key("Home", "Return")
    s.gone(chooser, "the account chooser to show the account")
    return rows_shown(s, main, count, "the account shown again")


# The colours of the list's rows as the account view paints them: rows of the period (even and odd),
# rows to come (even and odd), and a selected row.
ROW_COLOURS = {bytes((220, 255, 220)), bytes((140, 240, 140)), bytes((220, 255, 255)), bytes((145, 215, 250)),
               bytes((53, 132, 228))}


def list_rows(main):
    """The middles of the transaction rows the main window's list paints, from the top: (x, y) each.
    Rows of two colours may touch: a change of colour starts a row, as a gap does."""
    shot = window_picture(main)
    if not shot:
        return []
    width, height, rows = shot
    found, start, last, left, colour = [], None, None, 0, None
    for y in range(height):
        line = rows[y]
        painted = [(x, line[3 * x:3 * x + 3]) for x in range(0, width, 4) if line[3 * x:3 * x + 3] in ROW_COLOURS]
        main_colour = max({c for _, c in painted}, key=lambda c: sum(1 for _, p in painted if p == c)) \
            if painted else None
        if start is not None and (y - last > 2 or (len(painted) * 4 >= 300 and main_colour != colour)):
            found.append((left + 40, (start + last) // 2))
            start = None
        if len(painted) * 4 >= 300:
            if start is None:
                start, left, colour = y, painted[0][0], main_colour
            last = y
    if start is not None:
        found.append((left + 40, (start + last) // 2))
    return found


def rows_shown(s, main, count, what):
    try:
        return wait_for(lambda: s.running() and len(list_rows(main)) == count and list_rows(main),
                        "%d rows in the list (%s)" % (count, what))
    except Failure as failure:
        save_png(window_picture(main), s.shot_path("rows_" + what.replace(" ", "_")))
        raise Failure("%s (%s)" % (failure, s.shot_path("rows_" + what.replace(" ", "_"))))


SELECTED = bytes((53, 132, 228))


def choose_row(s, main, row):
    """Clicks the row and waits until the list paints it chosen, so that the menu key goes to the
    list and its chosen row."""
    x, y = row

    def chosen():
        shot = window_picture(main)
        if not shot:
            return False
        width, height, lines = shot
        line = lines[y] if 0 <= y < height else b""
        return sum(1 for i in range(0, width, 4) if line[3 * i:3 * i + 3] == SELECTED) * 4 >= 300
    click(main, x, y)
    try:
        wait_for(lambda: s.running() and chosen(), "the copy chosen in the list")
    except Failure as failure:
        save_png(window_picture(main), s.shot_path("rows_not_chosen"))
        raise Failure("%s (%s)" % (failure, s.shot_path("rows_not_chosen")))


def main_window(s):
    return wait_for(lambda: s.running() and next((w for w in visible_windows(s.program.pid)
                                                  if window_name(w).startswith(s.words["main_title"])), None),
                    "the main window")


def expect(what, found, expected):
    if found != expected:
        raise Failure("%s: %s, not %s" % (what, found, expected))
    print("%s: as expected" % what, flush=True)


def copy_inside_the_cutoff(s):
    """The copy falls within today + 15 days: shown, it is posted with its other side; deleted from
    the account, both sides go."""
    write_transfer(s, "2026-05-15", "2026-06-20")
    shown = show_account_again(s, 2)
    s.check_books("the account shown with its copy due")
    annual = base_file(s, 2026)
    expect("the copy posted on both sides", rows(s, annual, "Mouvements"),
           [("Livret", "2026-05-15", "C", AMOUNT), ("Main", "2026-05-15", "D", AMOUNT),
            ("Livret", "2026-06-20", "C", AMOUNT), ("Main", "2026-06-20", "D", AMOUNT)])
    main = main_window(s)
    # A click chooses the copy alone, then the menu key opens its menu.
    choose_row(s, main, shown[1])
    # The row menu: Modify/Repeat, then Move/Delete; keys pressed before it is up go to the list.
    open_popup(s, lambda: key("shift+F10"), "the row's menu")
    key("Down", "Down", "Return")
    choice = s.new_window("the Move or Delete dialog", s.words["move_title"])
    s.drawn(choice, "transfer_copy_move_or_delete")
    s.active(choice, "the Move or Delete dialog")
    delete(s, choice, "transfer_copy")
    message = s.new_window("the message after the deletion")
    s.drawn(message, "transfer_copy_deleted_message")
    s.active(message, "the message after the deletion")
    key("Return")
    s.gone(message, "the message after the deletion to close")
    expect("the copy gone on both sides", rows(s, annual, "Mouvements"),
           [("Livret", "2026-05-15", "C", AMOUNT), ("Main", "2026-05-15", "D", AMOUNT)])
    expect("nothing pending", rows(s, annual, "MouvementsEnAttente"), [])


def acknowledge_until_main(s, what):
    """Answers each message of the start by Return until the main window holds the keys with its
    menus on (the start has shown an account, and told what it had to tell of it) and no message
    over it; the main window. The window is up, and holds the keys, before the start has opened
    the books: a message can come after it."""
    main = None
    while True:
        def met():
            s.running()
            for window in visible_windows(s.program.pid):
                if window in s.known:
                    continue
                if window_name(window).startswith(s.words["main_title"]):
                    return ("main", window)
                if is_dialog_window(window):
                    return ("dialog", window)
            if main is not None and active_window() == main and menus_on(main):
                return ("ready", main)
            return None
        kind, window = wait_for(met, what)
        if kind == "ready":
            # Drawn whole, and still no message come over it meanwhile.
            s.drawn(main, "main_" + what.replace(" ", "_"))
            if not any(w not in s.known and is_dialog_window(w) for w in visible_windows(s.program.pid)):
                return main
            continue
        s.known.add(window)
        if kind == "main":
            main = window
            continue
        print("%s: message '%s'" % (what, window_name(window)), flush=True)
        s.drawn(window, "message_" + what.replace(" ", "_"))
        s.active(window, "a message of the start")
        key("Return")
        s.gone(window, "a message of the start to close")


def copy_across_the_year_end(s):
    """On 28 December a copy of 2 January stays pending on both sides when the account is shown; the
    start of 2 January posts both into the 2027 base."""
    write_transfer(s, "2026-11-28", "2027-01-02")
    show_account_again(s, 2)
    s.check_books("the account shown on 28 December")
    annual = base_file(s, 2026)
    posted = [("Livret", "2026-05-15", "C", AMOUNT), ("Main", "2026-05-15", "D", AMOUNT),
              ("Livret", "2026-11-28", "C", AMOUNT), ("Main", "2026-11-28", "D", AMOUNT)]
    expect("the 2026 base's posted rows", rows(s, annual, "Mouvements"), posted)
    expect("the copy of 2 January pending on both sides", rows(s, annual, "MouvementsEnAttente"),
           [("Livret", "2027-01-02", "C", AMOUNT), ("Main", "2027-01-02", "D", AMOUNT)])
    start_on(s, "2027-01-02", "the start of 2 January")
    s.check_books("the start of 2 January")
    expect("the 2027 base's posted rows", rows(s, base_file(s, 2027), "Mouvements"),
           [("Livret", "2027-01-02", "C", AMOUNT), ("Main", "2027-01-02", "D", AMOUNT)])
    for year in (2026, 2027):
        expect("nothing pending in %d" % year, rows(s, base_file(s, year), "MouvementsEnAttente"), [])
    expect("the 2026 base's posted rows, after the turn", rows(s, annual, "Mouvements"), posted)


def add_third_parties(s):
    """Livret as a third party in both years, as the entry of its transfers lists it, and as the
    turn of the year carries it."""
    for year in (2026, 2027):
        with sqlite3.connect(base_file(s, year), timeout=30) as base:
            base.execute("INSERT OR IGNORE INTO Tiers (Tier) VALUES ('Livret')")


def accounts_of(s, year):
    return query(base_file(s, year), "SELECT Compte, Rank FROM TousLesComptes ORDER BY Rank")


def rename_across_the_years(s):
    """Livret renamed from the accounts management of 2027, typed key by key: the 2026 base takes
    the new name too, each year keeps it at its place, the transfers name it, and no third party of
    its old name is left in either year."""
    start_on(s, "2027-01-03", "the start with Livret a third party", add_third_parties)
    menu_item(s, "Management", "Accounts")
    manager = s.new_window("the accounts management", s.words["accounts_title"])
    s.drawn(manager, "accounts_management")
    s.active(manager, "the accounts management")
    # The list holds the keyboard and chooses nothing until a key chooses: Main, then Livret.
    key("Down", "Down")
    wait_for(lambda: s.control(manager, label="Modify")["enabled"], "Modify to be on")
    s.click_control(manager, label="Modify")
    editor = s.new_window("the account editor", s.words["account_title"])
    s.drawn(editor, "account_editor_rename")
    s.active(editor, "the account editor")
    # The name field comes after its two-line caption, published on one line.
    caption = s.label("Name\n(in this application)").replace("\n", " ")

    def name_field():
        controls, _ = published(editor)
        return next((controls[i + 1] for i, c in enumerate(controls[:-1]) if c["label"] == caption), None)
    def click_name_field():
        field = wait_for(name_field, "the name field of the account editor")
        click(editor, field["x"] + field["width"] // 2, field["y"] + field["height"] // 2)
    s.press_once(editor, "the account editor", click_name_field,
                 lambda: (name_field() or {}).get("focused"), "the name field to take the keys")
    key("ctrl+a")
    type_text("Livret A")
    key("Return")
    s.gone(editor, "the account editor to accept")
    s.click_control(manager, label="Apply")
    s.gone(manager, "the accounts management to apply")
    main_window(s)
    s.check_books("the rename of Livret")
    for year in (2026, 2027):
        expect("the accounts of %d" % year, accounts_of(s, year), [("Main", 0), ("Livret A", 1)])
        expect("the third parties of %d named Livret" % year,
               query(base_file(s, year), "SELECT Tier FROM Tiers WHERE Tier LIKE 'Livret%' ORDER BY Tier"),
               [("Livret A",)])
        expect("the transfers of %d" % year,
               query(base_file(s, year), "SELECT DISTINCT Compte, Tier FROM Mouvements WHERE Instrument LIKE "
                                         "'Transfer%' ORDER BY Compte"),
               [("Livret A", "Main"), ("Main", "Livret A")])


def start_on(s, day, what, change=None):
    """Ends the program, changes the books while it is closed when asked, and starts it on `day`."""
    s.program.send_signal(signal.SIGTERM)
    s.program.wait(timeout=60)
    if change:
        change(s)
    set_today(day)
    s.start()
    return acknowledge_until_main(s, what)


def transfers_table(session, _):
    session.words.update(MOVE_WORDS[session.language])
    first_start(session)
    start_on(session, "2026-06-15", "the start with a savings account", add_savings)
    copy_inside_the_cutoff(session)
    start_on(session, "2026-12-28", "the start of 28 December")
    copy_across_the_year_end(session)
    rename_across_the_years(session)


def main():
    # The first start's day, set before the session starts the program.
    set_today("2026-06-15")
    return run(MOVE_WORDS, transfers_table)


if __name__ == "__main__":
    sys.exit(main())
