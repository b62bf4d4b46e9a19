#!/usr/bin/env python3
"""The titles and words a person reads, in the program as a person starts it: after a first start
answered by keys, the books get two more accounts, a category, a share and a budget written without an
account, the program is started again, and every window the menus open is read for its title (as the
window manager lists it): each has one, in the interface's language, and a message box is titled
"Message". The repetition dialog opened from an entry filled by keys is titled in the language; the
composite dialogs accept by the word every other dialog accepts by.

Usage: words_e2e.py --program PATH --output FOLDER [--language English|French]
Needs DISPLAY (a screen that openbox manages: scripts/own-display.sh --window-manager).
"""
import sqlite3
import sys

from first_start_e2e import chosen, first_start, run
from keyboard_e2e import WORDS as ENTRY_WORDS
from keyboard_e2e import (CALENDAR_TO_THIRD_PARTY, TREE_TO_REPETITION, dialog, fill_from_calendar, leave_open_windows,
                          open_entry, shown_date, start_again, today)
from windows_e2e import WINDOW_CASES, WORDS as WINDOW_WORDS
from windows_e2e import ACCEPT, ESCAPE, from_menu, go_on, plain_row, seed_books_and_share, walk_windows
from xscreen import Failure, key, type_text, wait_for, window_name

WORDS = {
    "English": {"message_title": "Message", "about_title": "About", "budget_title": "Budget - All accounts",
                "choose_year_title": "Choose year"},
    "French": {"message_title": "Message", "about_title": "\u00c0 propos",
               "budget_title": "Budget - Tous les comptes", "choose_year_title": "Choix de l'ann\u00e9e"},
}
OTHER = {"English": "French", "French": "English"}


def all_words(language):
    words = dict(WINDOW_WORDS[language])
    words.update(ENTRY_WORDS[language])
    words.update(WORDS[language])
    return words


def seed(s):
    """The accounts, category and share of the window table, and a budget whose lines name no
    account, as lines written for new categories are."""
    seed_books_and_share(s)
    with sqlite3.connect(s.annual_base(), timeout=30) as base:
        base.execute("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', 0, 'D', '')")


# Windows the window table leaves out, by the same rows: the About window, the message of the
# data folder's place, the budget of every account.
MORE_CASES = [
    ("about", from_menu("About", "Version"), [("about_title", ESCAPE)]),
    ("database_location", from_menu("About", "Database location"), [("message_title", ACCEPT)]),
    ("modify_budget", from_menu("Management", "Budget", "Modify a budget"), [("budget_title", ESCAPE)]),
    ("choose_year", from_menu("Year", "Choose year"), [("choose_year_title", ESCAPE)]),
]


def read_title(s, name, index, title, going_on):
    """The window met: listed with a title, the expected one when the table gives it, never the
    other language's; a message box titled "Message". A message box gets its title from inside its
    modal run, moments after it is mapped: its title is awaited, not read once."""
    what = "%s (%s, window %d)" % (name, title or "a message", index + 1)
    window = s.new_window(what, s.words[title] if title else None)
    s.drawn(window, "words_%s_%d" % (name, index + 1))
    expected = s.words["message_title"] if title is None else s.words[title]
    exact = title is None or title in WORDS[s.language]

    def titled():
        s.running()
        shown = window_name(window)
        return shown if (shown == expected if exact else shown.strip()) else None
    try:
        shown = wait_for(titled, "%s to be titled %r" % (what, expected) if exact else "%s to have a title" % what)
    except Failure:
        if not exact:
            raise Failure("%s has no title" % what)
        raise Failure("%s is titled %r, not %r" % (what, window_name(window), expected))
    other = s.other[title] if title else None
    if other and other != expected and shown.startswith(other):
        raise Failure("%s is titled in the other language: %r" % (what, shown))
    return go_on(s, window, what, going_on)


def window_titles(s, main, names):
    return walk_windows(s, main, MORE_CASES + WINDOW_CASES, names, read_title)


def repetition_words(s, main):
    """The entry filled by keys as the keyboard paths fill it, then Repetition: its date and amount."""
    entry = open_entry(s, main, "words_repetition")
    day = today().replace(day=1)
    key("ctrl+a")
    type_text(shown_date(day))
    key("Tab")
    fill_from_calendar("Rent", "35")
    key(*["shift+Tab"] * TREE_TO_REPETITION)
    key("Return")
    plan = s.new_window("the repetition dialog", s.words["repetition_title"])
    s.drawn(plan, "words_repetition")
    s.active(plan, "the repetition dialog")
    # Its texts are read by the keyboard paths (repetition_texts); here its title, and its picture is kept.
    if window_name(plan) != s.words["repetition_title"]:
        raise Failure("the repetition dialog is titled %r" % window_name(plan))
    key("Escape")
    s.gone(plan, "the repetition dialog to close on Escape")
    s.active(entry, "the entry, back from Repetition")
    key("Escape")
    s.gone(entry, "the entry to close on Escape")
    print("repetition: passed", flush=True)


def composite_words(s, main):
    """The composite dialog and its line's dialog, reached by keys from the entry: each accepts by
    the word every other dialog accepts by, in the interface's language."""
    entry = open_entry(s, main, "words_composite")
    s.control(entry, label="&OK", kind="wxButton", what="the entry's OK, as every dialog's accepting word")
    key("ctrl+a")
    type_text(shown_date(today()))
    key("Tab")
    key(*["Tab"] * CALENDAR_TO_THIRD_PARTY)
    type_text("Market")
    # Past the amount to the composite button.
    key("Tab", "Tab", "Return")
    composite = dialog(s, "the composite dialog", s.words["composite_title"], "words_composite")
    s.control(composite, label="&OK", kind="wxButton", what="the composite dialog's OK")
    type_text("Lot9")
    key("Tab", "space")  # Credit
    key("Tab", "Return")  # past the total to Add amount
    line = dialog(s, "the composite line dialog", s.words["line_title"], "words_composite_line")
    s.control(line, label="&OK", kind="wxButton", what="the composite line dialog's OK")
    for window, what in ((line, "the composite line dialog"), (composite, "the composite dialog"),
                         (entry, "the entry")):
        s.active(window, what)
        key("Escape")
        s.gone(window, "%s to close on Escape" % what)
    print("composite: passed", flush=True)


def words_table(s, args):
    s.words.update(all_words(args.language))
    s.other = all_words(OTHER[args.language])
    names = chosen(["repetition", "composite"] + [name for name, _, _ in MORE_CASES + WINDOW_CASES], args)
    first_start(s)
    main = start_again(s, seed)
    s.known.add(main)
    failures = []
    for name, case in (("repetition", repetition_words), ("composite", composite_words)):
        if name not in names:
            continue
        try:
            case(s, main)
        except Failure as failure:
            failures.append("%s: %s" % (name, failure))
            print("%s: FAILED: %s" % (name, failure), flush=True)
            if not leave_open_windows(s, main, name):
                raise Failure("; ".join(failures))
    # A row in the account shown, as the window table has one: the reports then have data.
    plain_row(s, main)
    failures += window_titles(s, main, names)
    if failures:
        raise Failure("; ".join(failures))


def main():
    return run(WORDS, words_table)


if __name__ == "__main__":
    sys.exit(main())
