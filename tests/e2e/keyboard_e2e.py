#!/usr/bin/env python3
"""The entry's keyboard paths in the program as a person starts it: after a first start answered by
keys, two more accounts and a category are put in the books as the account editor and the category
editor store them, the program is started again, and each case opens New transaction and finishes it
by keys alone. Each dialog met must be drawn in its own picture; what was stored is read back with
sqlite3.

Usage: keyboard_e2e.py --program PATH --output FOLDER [--language English|French]
Needs DISPLAY (a screen that openbox manages: scripts/own-display.sh --window-manager).
"""
import datetime
import signal
import sqlite3
import subprocess
import sys

from first_start_e2e import chosen, first_start, query, run
from xscreen import (Failure, is_dialog_window, key, menus_on, save_png, type_text, visible_windows, wait_for,
                     window_name, window_picture)

WORDS = {
    "English": {"picker_title": "Account to credit", "repetition_title": "Repetition",
                "composite_title": "Composite amount", "line_title": "An element of a composite amount",
                # The first instrument a credit line lists, as the base stores it.
                "first_credit_instrument": "Card credit"},
    "French": {"picker_title": "Compte \u00e0 cr\u00e9diter", "repetition_title": "R\u00e9p\u00e9tition",
               "composite_title": "Montant group\u00e9", "line_title": "Un \u00e9l\u00e9ment d'un montant group\u00e9",
               # The list follows the French names; the base keeps the stored term.
               "first_credit_instrument": "Deposit Check or Cash"},
}

# The accounts the picker lists after the one the entry is for, by their rank.
OTHER_ACCOUNTS = [("Livret", "Savings", 1), ("Joint", "Checking", 2)]
CATEGORY = "Food"
# A main category with sub-categories, after the first one in the tree: a row Down must pass by.
TRAVEL = ["Travel", "Travel:Bus", "Travel:Train"]


def seed_books(s):
    """The two accounts and the category, written as the editors write them."""
    with sqlite3.connect(s.annual_base(), timeout=30) as base:
        for name, kind, rank in OTHER_ACCOUNTS:
            # The first account's row as the editor wrote it, under another name, type and rank.
            base.execute("CREATE TEMP TABLE copy AS SELECT * FROM ComptesCourants WHERE Compte = 'Main'")
            base.execute("UPDATE copy SET Compte = ?, Type = ?, Rank = ?, SoldeInitial = 0", (name, kind, rank))
            base.execute("INSERT INTO ComptesCourants SELECT * FROM copy")
            base.execute("DROP TABLE copy")
            base.execute("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, ?, ?, 'EUR')",
                         (name, kind, rank))
        base.execute("INSERT INTO Categories (Categorie) VALUES (?)", (CATEGORY,))


def seed_keyboard_books(s):
    """The books of `seed_books`, and a main category with its sub-categories as the editor stores them."""
    seed_books(s)
    with sqlite3.connect(s.annual_base(), timeout=30) as base:
        base.executemany("INSERT INTO Categories (Categorie) VALUES (?)", [(name,) for name in TRAVEL])


def start_again(s, seed=seed_books):
    """Ends the program, changes the books (by default as `seed_books` does), and starts it again on
    the same folders."""
    s.program.send_signal(signal.SIGTERM)
    s.program.wait(timeout=60)
    seed(s)
    s.start()
    # Books without a transaction in the period say so at each start.
    empty = s.new_window("the message of an empty period, started again")
    s.drawn(empty, "empty_period_again")
    s.active(empty, "the message of an empty period")
    accept_by_return(s, empty, "the message of an empty period to close")
    main = s.new_window("the main window, started again", s.words["main_title"])
    s.drawn(main, "main_started_again")
    wait_for(lambda: s.running() and menus_on(main), "the account shown at the start")
    return main


def open_entry(s, main, name):
    # A click, as a person does: the window manager may have left the keys nowhere when the last
    # dialog closed, and the click gives them to the main window as it presses the button.
    s.click_control(main, label="New transaction", kind="wxBitmapButton")
    entry = s.new_window("the entry dialog (%s)" % name, "Main")
    s.drawn(entry, "entry_" + name)
    s.active(entry, "the entry dialog")
    return entry


def dialog(s, what, title, name):
    """A dialog the entry opened: found, drawn in its own picture, and holding the keys."""
    window = s.new_window(what, title)
    s.drawn(window, name)
    s.active(window, what)
    return window


def accept_by_return(s, window, what):
    key("Return")
    s.gone(window, what)


def stored(s, sql, values=()):
    return query(s.annual_base(), sql, values)


def today():
    return datetime.date.today()


def shown_date(day):
    # The order dates are shown in at a first start, in either language.
    return day.strftime("%d-%m-%Y")


# From the calendar to the third party: the transfer button and the letter picker's button lie between.
CALENDAR_TO_THIRD_PARTY = 3
# From the amount to the instruments: the composite button, the statement box and the note
# (Repetition is off until the entry is whole; the instrument's field only shows the choice).
AMOUNT_TO_INSTRUMENTS = 4
# Back from the category tree to Repetition: the category's letter button, the instruments.
TREE_TO_REPETITION = 3


def fill_to_the_tree(tier, amount):
    """Third party, amount, the third instrument of the list; the keys start on the calendar and end
    in the category tree, where nothing is chosen yet."""
    key(*["Tab"] * CALENDAR_TO_THIRD_PARTY)
    type_text(tier)
    key("Tab")
    type_text(amount)
    key(*["Tab"] * AMOUNT_TO_INSTRUMENTS)
    key("Down", "Down", "Down")
    # The category's letter button, then its tree (its field only shows the choice).
    key("Tab", "Tab")


def fill_from_calendar(tier, amount):
    """Third party, amount, the third instrument of the list, the category; the keys start on the calendar."""
    fill_to_the_tree(tier, amount)
    # Down chooses the first category a person can choose.
    key("Down")


def copied_text(s, window, after, what):
    """The text of the field after the caption `after`, as a person copies it: a click in it, Ctrl+A
    and Ctrl+C, read from the clipboard once it holds other words than before (the texts read one
    after the other differ)."""
    def clipboard():
        return subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True).stdout
    before = clipboard()
    s.click_into(window, what, after=after)
    key("ctrl+a", "ctrl+c")

    def copied():
        s.running()
        text = clipboard()
        return text if text and text != before else None
    return wait_for(copied, "%s in the clipboard" % what)


def date_by_arrows(s, entry):
    """Two days back in the calendar by its arrows, taken by Space."""
    day = today() - datetime.timedelta(days=2)
    if day.year == today().year:
        key("Tab", "Left", "Left", "space")
    else:
        # The calendar keeps to the displayed year: a day on, past the future date's warning, whose
        # Return leaves the keyboard past the calendar.
        day = today() + datetime.timedelta(days=1)
        key("Tab", "Right")
        warning = dialog(s, "the future date's warning", None, "future_warning")
        accept_by_return(s, warning, "the future date's warning to close")
        s.active(entry, "the entry, back")
        key("shift+Tab")
    fill_from_calendar("Baker", "12")
    accept_by_return(s, entry, "the entry to accept")
    return [("the row's date", "SELECT DateOperation, Montant FROM Mouvements WHERE Tier = 'Baker'", (),
             [(day.isoformat(), 1200)])]


def date_typed(s, entry):
    """The date typed over the empty field the entry opens on; Tab takes the keys to the calendar."""
    day = today().replace(day=1)
    key("ctrl+a")
    type_text(shown_date(day))
    key("Tab")
    fill_from_calendar("Grocer", "7")
    accept_by_return(s, entry, "the entry to accept")
    return [("the row's date", "SELECT DateOperation, Montant FROM Mouvements WHERE Tier = 'Grocer'", (),
             [(day.isoformat(), 700)])]


def next_months(day, count):
    """The same day in each of the next months (the first of a month exists in every month)."""
    days = []
    for months in range(1, count + 1):
        index = day.month - 1 + months
        days.append(day.replace(year=day.year + index // 12, month=index % 12 + 1))
    return days


def repetition_then_return(s, entry):
    """Repetition opened by keys and accepted with two copies; then one Return accepts the entry."""
    day = today().replace(day=1)
    key("ctrl+a")
    type_text(shown_date(day))
    key("Tab")
    fill_from_calendar("Rent", "700")
    key(*["shift+Tab"] * TREE_TO_REPETITION)
    key("Return")
    plan = dialog(s, "the repetition dialog", s.words["repetition_title"], "repetition")
    # It opens on its first input, the frequency, past the transaction it only shows: on past the
    # check box to the number of times.
    key("Tab", "Tab")
    type_text("2")
    accept_by_return(s, plan, "the repetition dialog to accept")
    s.active(entry, "the entry, back from Repetition")
    key("Return")
    # Accepted, the entry names the copies it wrote before it closes.
    note = dialog(s, "the message of the pending copies", None, "repetition_copies_message")
    if window_name(note).startswith(s.words["repetition_title"]):
        raise Failure("Return in the entry opened Repetition again (%s)" % s.shot_path("repetition_copies_message"))
    accept_by_return(s, note, "the message of the pending copies to close")
    s.gone(entry, "the entry to close")
    return [("the row", "SELECT DateOperation, Montant FROM Mouvements WHERE Tier = 'Rent'", (),
             [(day.isoformat(), 70000)]),
            ("its pending copies", "SELECT DateOperation, Montant FROM MouvementsEnAttente WHERE Tier = 'Rent' "
             "ORDER BY DateOperation", (), [(d.isoformat(), 70000) for d in next_months(day, 2)])]


def transfer_to_first_account(s, entry):
    """Today by Space, the transfer button by Space, Down and Return in the picker, the amount, Return."""
    key("Tab", "space", "Tab", "space")
    picker = dialog(s, "the account picker", s.words["picker_title"], "account_picker")
    key("Down")
    accept_by_return(s, picker, "the account picker to take the lit account")
    s.active(entry, "the entry, back from the picker")
    # The keyboard is on the amount, all the transfer still lacks: typed once it is there.
    s.keyboard_in(entry, after="Amount", what="the amount")
    type_text("500")
    accept_by_return(s, entry, "the entry to accept the transfer")
    return [("the transfer's two sides", "SELECT Compte, DebitCredit, Montant FROM Mouvements "
             "WHERE DateOperation = ? AND Montant = 50000 ORDER BY Compte", (today().isoformat(),),
             [("Livret", "C", 50000), ("Main", "D", 50000)])]


def composite_line_by_tab(s, entry):
    """A composite of one credit line, its instrument the first of the line's list, reached by Tab;
    the line opens on the entry's date, which is not today's, and keeps it."""
    day = today().replace(day=1) if today().day != 1 else today() - datetime.timedelta(days=1)
    if day.year != today().year:
        day = today()
    key("ctrl+a")
    type_text(shown_date(day))
    key("Tab")
    key(*["Tab"] * CALENDAR_TO_THIRD_PARTY)
    type_text("Market")
    # Past the amount to the composite button.
    key("Tab", "Tab", "Return")
    composite = dialog(s, "the composite dialog", s.words["composite_title"], "composite")
    type_text("Lot7")
    key("Tab", "space")  # Credit
    key("Tab", "Return")  # past the total, which only shows, to Add amount
    line = dialog(s, "the composite line dialog", s.words["line_title"], "composite_line")
    opened_on = copied_text(s, line, "Date", "the line's date")
    if opened_on != shown_date(day):
        raise Failure("the line opens on %r, not on the entry's date %r" % (opened_on, shown_date(day)))
    # A click on the third party's field, then the name and the amount.
    s.click_into(line, "the third party's field", after="Third party")
    type_text("Stall")
    key("Tab")
    type_text("30")
    # Note, nature, ledger number, Split amount, then the list (its field only shows the choice).
    key(*["Tab"] * 5)
    s.drawn(line, "composite_line_instruments_entered_by_tab")
    key("Down")
    s.drawn(line, "composite_line_first_instrument")
    # The category's letter, then its tree.
    key("Tab", "Tab", "Down")
    accept_by_return(s, line, "the composite line dialog to accept")
    s.active(composite, "the composite dialog, back")
    accept_by_return(s, composite, "the composite dialog to accept")
    s.active(entry, "the entry, back from the composite")
    accept_by_return(s, entry, "the entry to accept the composite")
    return [("the line's instrument and date", "SELECT Instrument, DebitCredit, Montant, DateOperation FROM Mouvements "
             "WHERE Tier = 'Stall' AND Note = 'Lot7'", (),
             [(s.words["first_credit_instrument"], "C", 3000, day.isoformat())])]


def category_by_plus(s, entry):
    """A category added through "+" is the entry's, and the keys are back where the entry goes on:
    on OK, which Return then presses."""
    key("Tab", "space")
    fill_to_the_tree("Florist", "9")
    s.click_control(entry, label="Add category", what="the \"+\" button")
    editor = dialog(s, "the category editor", None, "category_editor_from_plus")
    s.click_into(editor, "the new item's field", after="New item")
    type_text("Wine")
    s.click_control(editor, label="Add", kind="wxButton")
    s.click_control(editor, label="Finished", kind="wxButton")
    s.gone(editor, "the category editor to close on Finished")
    s.active(entry, "the entry, back from the category editor")
    s.keyboard_in(entry, label="&OK", kind="wxButton", what="OK")
    accept_by_return(s, entry, "the entry to accept the added category")
    return [("the row's category", "SELECT Categorie FROM Mouvements WHERE Tier = 'Florist'", (), [("Wine",)]),
            ("the category added", "SELECT Categorie FROM Categories WHERE Categorie = 'Wine'", (), [("Wine",)])]


def category_tree_by_down(s, entry):
    """Down in the category tree: the first category, then past the main category that has
    sub-categories (no category of its own) to its first sub-category."""
    key("Tab", "space")
    fill_to_the_tree("Coach", "14")
    key("Down", "Down")
    s.drawn(entry, "category_tree_by_down")
    accept_by_return(s, entry, "the entry to accept the sub-category")
    return [("the row's category", "SELECT Categorie FROM Mouvements WHERE Tier = 'Coach'", (), [("Travel:Bus",)])]


def repetition_texts(s, entry):
    """The repetition dialog shows the transaction's amount and date as the preferences as they come
    show them, read as a person copies them from its fields; Escape leaves both dialogs."""
    day = today().replace(day=1)
    key("ctrl+a")
    type_text(shown_date(day))
    key("Tab")
    fill_from_calendar("Insurer", "35")
    key(*["shift+Tab"] * TREE_TO_REPETITION)
    key("Return")
    plan = dialog(s, "the repetition dialog", s.words["repetition_title"], "repetition_texts")
    shown = {"amount": copied_text(s, plan, "Amount", "the amount shown"),
             "date": copied_text(s, plan, "Date", "the date shown")}
    expected = {"amount": "35,00", "date": shown_date(day)}
    if shown != expected:
        raise Failure("the repetition dialog shows %s, not %s" % (shown, expected))
    key("Escape")
    s.gone(plan, "the repetition dialog to close on Escape")
    s.active(entry, "the entry, back from Repetition")
    key("Escape")
    s.gone(entry, "the entry to close on Escape")
    return [("no row", "SELECT COUNT(*) FROM Mouvements WHERE Tier = 'Insurer'", (), [(0,)])]


# Each keyboard path, from the entry just opened; each gives back what sqlite must read (what, query,
# its values, the rows).
CASES = [
    ("date_by_arrows", date_by_arrows),
    ("date_typed", date_typed),
    ("repetition_then_return", repetition_then_return),
    ("transfer_to_first_account", transfer_to_first_account),
    ("composite_line_by_tab", composite_line_by_tab),
    ("category_by_plus", category_by_plus),
    ("category_tree_by_down", category_tree_by_down),
    ("repetition_texts", repetition_texts),
]


def leave_open_windows(s, main, name):
    """Saves the picture of every window the failed case left open, as a person saw them, and closes
    them by Escape; True when the next case can start from the main window."""
    if s.program.poll() is not None:
        return False
    for tries in range(6):
        left = [w for w in visible_windows(s.program.pid) if w != main and is_dialog_window(w)]
        if not left:
            s.known = {main}
            return True
        for window in left:
            shot = window_picture(window)
            if shot and tries == 0:
                path = s.shot_path("%s_left_open_%d" % (name, window))
                save_png(shot, path)
                print("  left open: '%s' (%s)" % (window_name(window), path), flush=True)
        key("Escape")
        try:
            wait_for(lambda: len([w for w in visible_windows(s.program.pid) if w != main and is_dialog_window(w)])
                     < len(left), "Escape to close '%s'" % window_name(left[-1]), deadline_s=20)
        except Failure:
            pass
    return False


def keyboard_paths(s, names):
    main = start_again(s, seed_keyboard_books)
    failures = []
    for name in names:
        drive = dict(CASES)[name]
        try:
            entry = open_entry(s, main, name)
            checks = drive(s, entry)
            for what, sql, values, expected in checks:
                found = stored(s, sql, values)
                if found != expected:
                    raise Failure("%s stored as %s, not %s" % (what, found, expected))
            print("%s: passed" % name, flush=True)
        except Failure as failure:
            failures.append("%s: %s" % (name, failure))
            print("%s: FAILED: %s" % (name, failure), flush=True)
            if not leave_open_windows(s, main, name):
                break
    if failures:
        raise Failure("; ".join(failures))


def keyboard_table(session, args):
    session.words.update(WORDS[args.language])
    names = chosen([name for name, _ in CASES], args)
    first_start(session)
    keyboard_paths(session, names)


def main():
    return run(WORDS, keyboard_table)


if __name__ == "__main__":
    sys.exit(main())
