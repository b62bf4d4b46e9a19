#!/usr/bin/env python3
"""The list's Move or Delete dialog and the windows the menus open, in the program as a person starts
it: after a first start answered by keys, two more accounts and a category are put in the books as
their editors store them, the program is started again, a plain row and a transfer are entered by
keys, and the row menu's Move or Delete is driven on them (Escape, Shift+F10 pressed at once after a
click a busy window manager holds, Move, Delete of a transfer, Delete
of a transfer whose other side is on a validated statement, refused naming it, then its other account
changed from the entry, refused alike, the messages' texts copied as a person copies them); then each window of a table is opened from the menus
(the query from its button), read in its own picture, on the screen, and closed, and the main window
takes the keys again. What was stored is read back with sqlite3.

Usage: windows_e2e.py --program PATH --output FOLDER [--language English|French]
Needs DISPLAY (a screen that openbox manages: scripts/own-display.sh --window-manager).
"""
import os
import signal
import sqlite3
import subprocess
import sys
import threading

from first_start_e2e import (all_viewable_popups, by_menu_key, by_right_click, chosen, first_start, menu_item, query,
                             run)
from keyboard_e2e import WORDS as ENTRY_WORDS
from keyboard_e2e import (date_typed, leave_open_windows, open_entry, seed_books, start_again,
                          transfer_to_first_account)
from xscreen import Failure, key, save_png, wait_for, window_manager_pid, window_picture

WORDS = {
    "English": {"move_title": "Move or Delete Movement", "select_account_title": "Select account",
                "accounts_title": "Accounts management", "third_parties_title": "Third parties",
                "most_frequent_title": "Most frequent third parties", "categories_title": "Categories",
                "shares_title": "Shares", "prototypes_title": "Management of transaction prototypes",
                "account_groups_title": "Grouped accounts", "category_groups_title": "Grouped categories",
                "third_party_groups_title": "Grouped third parties", "consolidated_title": "Consolidated accounts",
                "preferences_title": "Preferences",
                "instruments_title": "Operations", "banks_title": "Banks", "query_title": "Query",
                "report_parameters_title": "Report parameters", "report_title": "Report",
                "shares_portfolio_title": "Shares portfolio",
                "global_report_title": "Global report", "shares_history_title": "Shares history"},
    "French": {"move_title": "D\u00e9placer ou supprimer l'op\u00e9ration", "select_account_title": "Choix du compte",
               "accounts_title": "Gestion des comptes", "third_parties_title": "Tiers",
               "most_frequent_title": "Tiers les plus fr\u00e9quents", "categories_title": "Cat\u00e9gories",
               "shares_title": "Titres", "prototypes_title": "Gestion des op\u00e9rations types",
               "account_groups_title": "Comptes group\u00e9s", "category_groups_title": "Cat\u00e9gories group\u00e9es",
               "third_party_groups_title": "Tiers group\u00e9s", "consolidated_title": "Comptes consolid\u00e9s",
               "preferences_title": "Pr\u00e9f\u00e9rences",
               "instruments_title": "Types d'op\u00e9ration", "banks_title": "Banques", "query_title": "Requ\u00eate",
               "report_parameters_title": "Param\u00e8tres de l'\u00e9tat", "report_title": "\u00c9tat",
               "shares_portfolio_title": "Portefeuille de titres",
               "global_report_title": "Synth\u00e8se", "shares_history_title": "Historique des titres"},
}


# The colours of the list's rows of the period (even and odd), as the account view paints them, and
# of a selected row.
ROW_COLOURS = {bytes((220, 255, 220)), bytes((140, 240, 140)), bytes((53, 132, 228))}
# A line of the list is a row's when that many of its pixels hold a row's colour.
ROW_SPAN = 300


def list_rows(s, main):
    """The middles of the transaction rows the main window's list paints, from the top: (x, y) each.
    A line or two of another colour (the focus's dotted frame) does not split a row."""
    shot = window_picture(main)
    if not shot:
        return []
    width, height, rows = shot
    found, start, last = [], None, None
    for y in range(height):
        line = rows[y]
        painted = [x for x in range(0, width, 4) if line[3 * x:3 * x + 3] in ROW_COLOURS]
        if len(painted) * 4 >= ROW_SPAN:
            if start is None:
                start, left = y, painted[0]
            last = y
        elif start is not None and y - last > 2:
            found.append((left + 40, (start + last) // 2))
            start = None
    return found


def rows_shown(s, main, count, what):
    try:
        return wait_for(lambda: s.running() and len(list_rows(s, main)) == count and list_rows(s, main),
                        "%d rows in the list (%s)" % (count, what))
    except Failure as failure:
        save_png(window_picture(main), s.shot_path("rows_" + what))
        raise Failure("%s (%s)" % (failure, s.shot_path("rows_" + what)))



def message_text(s, message, before):
    """The message's text as a person copies it: Shift+Tab from its button to its text, which selects
    it whole, and Ctrl+C; read from the clipboard once it holds other words than `before`."""
    key("shift+Tab")
    key("ctrl+c")

    def copied():
        s.running()
        text = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, text=True).stdout
        return text if text and text != before else None
    return wait_for(copied, "the message's text in the clipboard")



def movements(s):
    return query(s.annual_base(), "SELECT Compte, Tier, DateOperation, DebitCredit, Montant FROM Mouvements "
                 "ORDER BY Compte, Tier, DateOperation")


def plain_row(s, main):
    date_typed(s, open_entry(s, main, "plain_row"))


def transfer(s, main):
    transfer_to_first_account(s, open_entry(s, main, "transfer"))


# The mark of Livret's statement of 6 December, validated.
VALIDATED = "R-06-Dece"


def validated_transfer(s, main):
    """A transfer entered by keys, its side in Livret then validated on a statement of Livret."""
    transfer(s, main)
    with sqlite3.connect(s.annual_base(), timeout=30) as base:
        base.execute("UPDATE Mouvements SET Rapprochement = ? WHERE Compte = 'Livret'", (VALIDATED,))


def statements(s):
    """Each account's validated rows: (account, mark, credits minus debits)."""
    return query(s.annual_base(), "SELECT Compte, Rapprochement, SUM(CASE DebitCredit WHEN 'C' THEN Montant "
                 "ELSE -Montant END) FROM Mouvements WHERE substr(Rapprochement, 1, 1) = 'R' "
                 "GROUP BY Compte, Rapprochement ORDER BY Compte")


def escape(s, choice, name):
    key("Escape")
    s.gone(choice, "the Move or Delete dialog to close on Escape")


def move_to_first_account(s, choice, name):
    s.click_control(choice, label="Move", kind="wxButton")
    picker = s.new_window("the account picker", s.words["select_account_title"])
    s.drawn(picker, "move_account_picker")
    s.active(picker, "the account picker")
    key("Down")
    key("Return")
    s.gone(picker, "the account picker to take the lit account")
    s.gone(choice, "the Move or Delete dialog to close after Move")
    return "Livret"


def delete(s, choice, name):
    s.click_control(choice, label="Delete", kind="wxButton")
    s.gone(choice, "the Move or Delete dialog to close after Delete")
    return "Livret"


def by_menu_key_past_a_busy_manager(s, listing, row):
    """As by_menu_key, the window manager stopped for half a second from just before the click, as a
    busy machine holds it: it lets a press on a window through only once it has done its own part
    (focus, raise). Shift+F10 must not overtake the click: come after it, the click closed the row's
    menu the keys had opened."""
    manager = window_manager_pid()
    os.kill(manager, signal.SIGSTOP)
    # The manager runs again on its own: the click waits for it.
    resume = threading.Timer(0.5, os.kill, (manager, signal.SIGCONT))
    resume.start()
    try:
        by_menu_key(s, listing, row)
    finally:
        resume.cancel()
        os.kill(manager, signal.SIGCONT)


def unchanged(before, after):
    return after == before


def grocer_in_livret(before, after):
    row = next(r for r in before if r[1] == "Grocer")
    return [r for r in after if r[1] == "Grocer"] == [("Livret",) + row[1:]] and len(after) == len(before)


def delete_refused(s, choice, name):
    """Delete of a transfer whose other side is on a validated statement: the message names that
    account and its statement."""
    delete(s, choice, name)
    return ("Livret", VALIDATED)


def transfer_gone(before, after):
    return [r for r in before if r[4] != 50000] == after and len(before) == len(after) + 2


# Each case: the row the list then shows (made by keys first when given), how the dialog is opened,
# what is done in it (the account its message must name, if any), and what the base must then hold.
MOVE_CASES = [
    ("escape_right_click", plain_row, by_right_click, escape, unchanged),
    ("escape_menu_key", None, by_menu_key, escape, unchanged),
    ("escape_menu_key_busy_manager", None, by_menu_key_past_a_busy_manager, escape, unchanged),
    ("move_menu_key", None, by_menu_key, move_to_first_account, grocer_in_livret),
    ("delete_transfer_right_click", transfer, by_right_click, delete, transfer_gone),
    ("delete_validated_transfer", validated_transfer, by_right_click, delete_refused, unchanged),
]


def other_account_refused(s, main):
    """The transfer whose side in Livret is validated, opened by Modify/Repeat, its other account
    changed to Joint through the transfer button: refused, the message naming Livret's statement,
    the entry left open and closed by Escape; every row and statement as it was."""
    (row,) = rows_shown(s, main, 1, "other_account_refused")
    before, validated = movements(s), statements(s)
    before_menu = set(all_viewable_popups(s))
    s.press_once(main, "the main window", lambda: by_right_click(s, main, row),
                 lambda: s.running() and any(w not in before_menu for w in all_viewable_popups(s)),
                 "the row's menu (other_account_refused)")
    key("Down", "Return")
    entry = s.new_window("the entry of the transfer", "Main")
    s.drawn(entry, "entry_validated_transfer")
    s.active(entry, "the entry of the transfer")
    s.click_control(entry, label="Account to account transfer", kind="wxButton")
    picker = s.new_window("the account picker", s.words["picker_title"])
    s.drawn(picker, "entry_validated_transfer_picker")
    s.active(picker, "the account picker")
    # Livret, then Joint.
    key("Down", "Down", "Return")
    s.gone(picker, "the account picker to take Joint")
    s.active(entry, "the entry, back from the picker")
    key("Return")
    message = s.new_window("the message of the refused change")
    s.drawn(message, "entry_validated_transfer_refused")
    s.active(message, "the message of the refused change")
    text = message_text(s, message, None)
    for word in ("Livret", VALIDATED):
        if "'%s'" % word not in text:
            raise Failure("the refusal does not name '%s': %r" % (word, text))
    print("other_account_refused: told %r" % text, flush=True)
    key("Return")
    s.gone(message, "the message of the refused change to close")
    s.active(entry, "the entry, open after the refusal")
    key("Escape")
    s.gone(entry, "the entry to close on Escape")
    if movements(s) != before or statements(s) != validated:
        raise Failure("the refused change left %s, %s (before: %s, %s)" % (movements(s), statements(s), before,
                                                                           validated))
    print("other_account_refused: passed", flush=True)


def move_or_delete(s, main):
    copied = None
    for name, make, opening, action, check in MOVE_CASES:
        if make:
            make(s, main)
        (row,) = rows_shown(s, main, 1, name)
        before = movements(s)
        validated = statements(s)
        # The row menu: Modify/Repeat, then Move/Delete; keys pressed before it is up go to the list.
        before_menu = set(all_viewable_popups(s))
        s.press_once(main, "the main window", lambda: opening(s, main, row),
                     lambda: s.running() and any(w not in before_menu for w in all_viewable_popups(s)),
                     "the row's menu (%s)" % name)
        key("Down", "Down", "Return")
        choice = s.new_window("the Move or Delete dialog (%s)" % name, s.words["move_title"])
        s.drawn(choice, "move_or_delete_" + name)
        s.active(choice, "the Move or Delete dialog")
        named = action(s, choice, name)
        if named:
            message = s.new_window("the message after %s" % name)
            s.drawn(message, "move_or_delete_message_" + name)
            s.active(message, "the message after %s" % name)
            text = copied = message_text(s, message, copied)
            for word in (named if isinstance(named, tuple) else (named,)):
                if "'%s'" % word not in text:
                    raise Failure("the message after %s does not name '%s': %r (%s)" %
                                  (name, word, text, s.shot_path("move_or_delete_message_" + name)))
            print("%s: told %r" % (name, text), flush=True)
            key("Return")
            s.gone(message, "the message after %s to close" % name)
        after = movements(s)
        if not check(before, after):
            raise Failure("%s left the rows %s (before: %s)" % (name, after, before))
        # No act changes what a statement validated.
        if statements(s) != validated:
            raise Failure("%s changed the validated statements: %s (before: %s)" % (name, statements(s), validated))
        print("%s: passed" % name, flush=True)
    # The validated transfer the last case kept: its other account changed from the entry.
    other_account_refused(s, main)


def seed_books_and_share(s):
    """The accounts and category of the keyboard paths, and a share as the register writes it, with
    the count and average price a purchase of ten leaves: the reports menu then offers the share's
    windows."""
    seed_books(s)
    with sqlite3.connect(s.general_base(), timeout=30) as base:
        base.execute("INSERT INTO Titres (Nom, CodeISIN, CodeExch, Devise, Bourse) "
                     "VALUES ('Acme', 'FR0000000001', '', 'EUR', 'Paris')")
        base.execute("UPDATE Titres SET Nombre = 10, NombrePamp = 10, PAMP = 12.5 WHERE Nom = 'Acme'")


def from_menu(menu, item, sub=None):
    return lambda s, main: menu_item(s, menu, item, sub)


def query_button(s, main):
    s.active(main, "the main window")
    s.click_control(main, label="Query", kind="wxButton")


ACCEPT, ESCAPE = ("Return",), ("Escape",)
# The report's parameters open on "All accounts": Space takes it, Return accepts.
ALL_ACCOUNTS = ("space", "Return")
# An account chooser opens with the keyboard on its list, its OK off until an account is chosen:
# Down lights the first account and Return accepts.
FIRST_ACCOUNT = ("Down", "Return")
# A window that stays under the message it opens, and closes on Escape once the message has.
UNDER = None

# Each window of the table: how it is opened, then each window met on the way, by the start of its
# title (None: any dialog), and the keys that go on from it; the last keys close the window under
# test: Escape, for the dialogs and for the report's frame alike (the program closes its reports on
# Escape as it does its dialogs). Menus and their items by their English labels. Without a quote
# site set, the portfolio and the global report say so over their window.
WINDOW_CASES = [
    ("accounts_management", from_menu("Management", "Accounts"), [("accounts_title", ESCAPE)]),
    ("third_parties", from_menu("Management", "Third parties"), [("third_parties_title", ESCAPE)]),
    ("most_frequent_third_parties", from_menu("Management", "Most frequent third parties"), [("most_frequent_title", ESCAPE)]),
    ("categories", from_menu("Management", "Categories"), [("categories_title", ESCAPE)]),
    ("shares", from_menu("Management", "Shares"), [("shares_title", ESCAPE)]),
    ("prototypes", from_menu("Management", "Transaction prototypes"), [("prototypes_title", ESCAPE)]),
    ("account_groups", from_menu("Management", "Accounts groups"), [("account_groups_title", ESCAPE)]),
    ("category_groups", from_menu("Management", "Categories groups"), [("category_groups_title", ESCAPE)]),
    ("third_party_groups", from_menu("Management", "Third parties groups"), [("third_party_groups_title", ESCAPE)]),
    ("consolidated_accounts", from_menu("Management", "Consolidated checking accounts"), [("consolidated_title", ESCAPE)]),
    ("preferences", from_menu("Management", "Preferences"), [("preferences_title", ESCAPE)]),
    ("instruments", from_menu("Management", "Instruments"), [("instruments_title", ESCAPE)]),
    ("banks", from_menu("Management", "Banks"), [("banks_title", ESCAPE)]),
    ("query", query_button, [("query_title", ESCAPE)]),
    ("report_by_category", from_menu("Reports", "By Category"), [("report_parameters_title", ALL_ACCOUNTS), ("report_title", ESCAPE)]),
    ("report_by_third_party", from_menu("Reports", "By Third party"), [("report_parameters_title", ALL_ACCOUNTS), ("report_title", ESCAPE)]),
    ("report_parameters_escape", from_menu("Reports", "By Category"), [("report_parameters_title", ESCAPE)]),
    ("shares_portfolio", from_menu("Reports", "Shares portfolio"), [("shares_portfolio_title", UNDER), (None, ACCEPT)]),
    ("global_report", from_menu("Reports", "Global"), [("global_report_title", UNDER), (None, ACCEPT)]),
    # The account choosers of the budget and of the shares history: Escape must leave them as it
    # leaves the report's parameters.
    ("budget_manual_entry", from_menu("Management", "Budget", "Create with manual entry of amounts"), [("select_account_title", FIRST_ACCOUNT), (None, ESCAPE)]),
    ("budget_account_escape", from_menu("Management", "Budget", "Create with manual entry of amounts"), [("select_account_title", ESCAPE)]),
    ("shares_history_account_escape", from_menu("Reports", "Shares history"), [("select_account_title", ESCAPE)]),
    ("shares_history", from_menu("Reports", "Shares history"), [("select_account_title", FIRST_ACCOUNT),
                                          ("shares_history_title", ESCAPE)]),
]


def pass_window(s, name, index, title, going_on):
    what = "%s (%s, window %d)" % (name, title or "a dialog", index + 1)
    window = s.new_window(what, s.words[title] if title else None)
    s.drawn(window, "%s_%d" % (name, index + 1))
    return go_on(s, window, what, going_on)


def go_on(s, window, what, going_on):
    """Left open under the next window (UNDER), or its keys pressed and the window gone; what the walk
    closes by Escape afterwards."""
    if going_on is UNDER:
        return window, what
    s.active(window, what)
    key(*going_on)
    s.gone(window, "%s to close on %s" % (what, "+".join(going_on)))
    return None


def walk_windows(s, main, cases, names, step):
    """Opens each named case's windows, meets each by `step`, closes those it leaves open by Escape,
    and sees the main window take the keys again; the failures, one a case."""
    failures = []
    for name, opening, steps in cases:
        if name not in names:
            continue
        try:
            opening(s, main)
            under = [step(s, name, index, title, keys) for index, (title, keys) in enumerate(steps)]
            for window, what in reversed([w for w in under if w]):
                s.active(window, what + ", back")
                s.drawn(window, "%s_back" % name)
                key(*ESCAPE)
                s.gone(window, "%s to close on Escape" % what)
            # The program is still there and answers: the main window takes the keys again.
            s.active(main, "the main window, after %s" % name)
            print("%s: passed" % name, flush=True)
        except Failure as failure:
            failures.append("%s: %s" % (name, failure))
            print("%s: FAILED: %s" % (name, failure), flush=True)
            if not leave_open_windows(s, main, name):
                break
    return failures


def feature_windows(s, main, names):
    failures = walk_windows(s, main, WINDOW_CASES, names, pass_window)
    if failures:
        raise Failure("; ".join(failures))


def windows_table(s, args):
    # The entry's words for the rows made by keys.
    s.words.update(ENTRY_WORDS[args.language])
    s.words.update(WORDS[args.language])
    # The Move or Delete cases build on each other: they run as one.
    names = chosen(["move_or_delete"] + [name for name, _, _ in WINDOW_CASES], args)
    first_start(s)
    main = start_again(s, seed_books_and_share)
    s.known.add(main)
    if "move_or_delete" in names:
        move_or_delete(s, main)
    # A row in the account shown: the windows that show the account again after them find one.
    plain_row(s, main)
    feature_windows(s, main, names)


def main():
    return run(WORDS, windows_table)


if __name__ == "__main__":
    sys.exit(main())
