#!/usr/bin/env python3
"""What is done in one place reaches another only where the person sees it, in the program as a
person starts it on a day of the test's choosing. After a first start answered by keys, a savings
account, a category and a stocks account with one securities row ticked are put in the books as
their editors store them. A composite line naming the savings account under "Transfer sent" is
refused with the words the person reads, nothing written. The stocks account, shown first at the
start, is validated at the account choice and at closing: its securities' marks are validated as
its own Validate does, and the account stays shown in its own layout and figures, as it does after
Preferences' OK. Last, started in January 2027 with the 2026 and 2027 bases present, a transfer of
December 2026 entered from the 2026 exercise and repeated twice: each copy is in the base of its
date, and 2027's pending list shows the pending one. Every step is followed by the check of the
books' rules (book_rules.py), and what was stored is read back with sqlite3.

Usage: other_places_e2e.py --program PATH --output FOLDER [--language English|French]
Needs DISPLAY (a screen that openbox manages: scripts/own-display.sh --window-manager).
"""
import signal
import sqlite3
import sys

from first_start_e2e import chosen, first_start, menu_item, query, run
from keyboard_e2e import WORDS as ENTRY_WORDS
from keyboard_e2e import copied_text, dialog, open_entry
from transfers_e2e import CHOOSER_TITLE, base_file, list_rows, main_window, set_today, start_on
from windows_e2e import WORDS as WINDOW_WORDS
from windows_e2e import message_text
from xscreen import Failure, active_window, key, published, save_png, type_text, wait_for, window_picture

WORDS = {"English": {}, "French": {}}

# The days the program takes for today: mid-June 2026, and the start of 2027's exercise.
JUNE = "2026-06-15"
JANUARY = "2027-01-05"
# Validated at the account choice or at closing in June: the statement of May.
CLOSING_MARK = "R-05"


def books_of_2026(s):
    """A savings account, a category and a stocks account whose cash goes to Main, each row as its
    editor writes it; the stocks account holds a bought line ticked and a dividend not ticked."""
    with sqlite3.connect(base_file(s, 2026), timeout=30) as base:
        base.execute("CREATE TEMP TABLE copy AS SELECT * FROM ComptesCourants WHERE Compte = 'Main'")
        base.execute("UPDATE copy SET Compte = 'Livret', Type = 'Savings', Rank = 1, SoldeInitial = 0")
        base.execute("INSERT INTO ComptesCourants SELECT * FROM copy")
        base.execute("DROP TABLE copy")
        base.execute("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES ('Livret', 'Savings', 1, 'EUR')")
        base.execute("INSERT INTO Categories (Categorie) VALUES ('Food')")
        base.execute("INSERT INTO ComptesTitres (Compte, Type, Modifiable, CompteAssocie) "
                     "VALUES ('Bourse', 'Stocks', 'Y', 'Main')")
        base.execute("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES ('Bourse', 'Stocks', 5, 'EUR')")
        base.execute("INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, "
                     "CoutTitres, Frais, Cours, Categorie, Rapprochement, Note, Dividends) VALUES "
                     "(901, 'Bourse', '2026-03-02', 'Buy', 'ACME', 10, 125000, 500, 125, 'Shares', 'r', 'first', 0), "
                     "(902, 'Bourse', '2026-03-03', 'Dividends', 'ACME', 0, 0, 0, 0, 'Shares', '', 'second', 3200)")


def expect(what, found, expected):
    if found != expected:
        raise Failure("%s: %s, not %s" % (what, found, expected))
    print("%s: as expected" % what, flush=True)


def all_rows(s, year):
    """Every transaction row of the year's base, posted and pending, with its securities' rows."""
    path = base_file(s, year)
    return [query(path, "SELECT * FROM %s ORDER BY Ordinal" % table)
            for table in ("Mouvements", "MouvementsEnAttente", "MouvementsTitres")]


# -- A composite line naming an account under a transfer instrument ---------------------------------


# The refusal of a line naming an account, in English, as the catalogue holds it.
LINE_REFUSAL = ("'*' is the name of an account.\n\nA line of a composite amount cannot be a transfer: the other "
                "account would receive nothing. Enter the transfer on its own with the 'Account to account transfer' "
                "button, or use a different third party for this line.")


def translated(s, english):
    return s.catalogue.gettext(english) if s.catalogue else english


def transfer_sent_downs(s):
    """How many Downs light "Transfer sent" in a debit line's instrument list: the list holds the
    checking account's debit instruments by the names the person reads, sorted."""
    path = base_file(s, 2026)
    english = [name for (name,) in query(path, "SELECT Instrument FROM Instruments WHERE Checking = 'Y' AND Sens = 'D'")]
    shown = sorted(s.label(name) for name in english)
    return shown.index(s.label("Transfer sent")) + 1


def composite_line_transfer(s):
    """Main shown, a new entry, its composite button; a debit line to Livret under "Transfer sent":
    OK refused, the message naming Livret; the line, the composite and the entry closed by Escape,
    no row written anywhere."""
    main = start_on(s, JUNE, "the start on Main", rank_stocks(5))
    before = all_rows(s, 2026)
    entry = open_entry(s, main, "composite_line_transfer")
    # The date typed over the field the entry opens on, then the calendar, past it to the third party.
    key("ctrl+a")
    type_text("15-06-2026")
    key(*["Tab"] * 4)
    type_text("Market")
    # Past the amount to the composite button.
    key("Tab", "Tab", "Return")
    composite = dialog(s, "the composite dialog", s.words["composite_title"], "composite_transfer")
    # Its note, then Debit and Add amount, clicked.
    type_text("Lot8")
    s.press_once(composite, "the composite dialog", lambda: s.click_control(composite, label="Debit"),
                 lambda: s.control(composite, label="Add amount", kind="wxButton")["enabled"], "Add amount to be on")
    s.click_control(composite, label="Add amount", kind="wxButton")
    line = dialog(s, "the composite line dialog", s.words["line_title"], "composite_transfer_line")
    s.click_into(line, "the third party's field", after="Third party")
    type_text("Livret")
    key("Tab")
    type_text("10")
    # Note, nature, ledger number, Split amount, then the instruments' list.
    key(*["Tab"] * 5)
    key(*["Down"] * transfer_sent_downs(s))
    # The category's letter, then its tree, on its first category.
    key("Tab", "Tab", "Down")
    instrument = copied_text(s, line, "Instrument", "the line's instrument")
    expect("the line's instrument", instrument, s.label("Transfer sent"))
    s.drawn(line, "composite_transfer_line_filled")
    s.click_control(line, label="&OK", kind="wxButton")
    message = dialog(s, "the message of the refused line", None, "composite_transfer_refused")
    text = message_text(s, message, instrument)
    print("composite_line_transfer: told %r" % text, flush=True)
    expect("the refusal's words", text, translated(s, LINE_REFUSAL).replace("*", "Livret"))
    key("Return")
    s.gone(message, "the message of the refused line to close")
    s.active(line, "the line, open after the refusal")
    for window, what in ((line, "the line"), (composite, "the composite"), (entry, "the entry")):
        s.active(window, what)
        key("Escape")
        s.gone(window, "%s to close on Escape" % what)
    expect("the rows of 2026 after the refused line", all_rows(s, 2026), before)


# -- A stocks account at the account choice, at closing and after Preferences' OK -------------------


def rank_stocks(rank, marks=("r", "")):
    """Bourse ranked `rank` (below Main's 0: the start shows it), its two rows marked `marks`."""
    def change(s):
        with sqlite3.connect(base_file(s, 2026), timeout=30) as base:
            base.execute("UPDATE TousLesComptes SET Rank = ? WHERE Compte = 'Bourse'", (rank,))
            for ordinal, mark in zip((901, 902), marks):
                base.execute("UPDATE MouvementsTitres SET Rapprochement = ? WHERE Ordinal = ?", (mark, ordinal))
    return change


def stocks_marks(s):
    return query(base_file(s, 2026), "SELECT Ordinal, Rapprochement FROM MouvementsTitres ORDER BY Ordinal")


def shown_account(s, main):
    """What the main window shows of its account: the texts of its captions and figures, as it lists
    them, and the rows its list paints."""
    def texts():
        controls, _ = published(main)
        return [c["label"] for c in controls if c["kind"] == "wxStaticText" and c["label"]]
    return {"texts": texts(), "rows": len(list_rows(main))}


def stocks_shown(s, main, what):
    """Waits until the main window shows Bourse as a stocks account: its two rows, and no caption of a
    checking account's running balance; what it shows."""
    balance_caption = s.label("(*) Debits - Credits not yet reconciled, up to today (year start balance: %)")
    balance_caption = balance_caption[:balance_caption.index("%")].strip()

    def shown():
        now = shown_account(s, main)
        stocks = ("Bourse" in now["texts"] and now["rows"] == 2 and
                  not any(balance_caption in text for text in now["texts"]))
        return now if stocks else None
    try:
        return wait_for(lambda: s.running() and shown(), "Bourse shown as a stocks account (%s)" % what)
    except Failure as failure:
        save_png(window_picture(main), s.shot_path("stocks_" + what.replace(" ", "_")))
        raise Failure("%s: the window shows %s (%s)" % (failure, shown_account(s, main),
                                                        s.shot_path("stocks_" + what.replace(" ", "_"))))


def at_account_choice(s, main):
    """The Account button: asked whether the ticks are validated now, Yes (Return); the chooser
    then left by Escape."""
    wait_for(lambda: s.control(main, label="Account", kind="wxButton")["enabled"], "the Account button to be on")
    s.click_control(main, label="Account", kind="wxButton")
    question = dialog(s, "the question of the unvalidated ticks", None, "stocks_account_choice_question")
    key("Return")
    s.gone(question, "the question to take Yes")
    chooser = dialog(s, "the account chooser", CHOOSER_TITLE[s.language], "stocks_account_chooser")
    key("Escape")
    s.gone(chooser, "the account chooser to close on Escape")
    return True


def at_closing(s, main):
    """The window closed by the window manager (Alt+F4): asked whether the ticks are validated
    before closing, Yes (Return); the program ends."""
    s.active(main, "the main window")
    key("alt+F4")
    question = dialog(s, "the question at closing", None, "stocks_closing_question")
    key("Return")
    wait_for(lambda: s.program.poll() is not None, "the program to end after Yes at closing")
    expect("the program's status after closing", s.program.returncode, 0)
    s.check_books("the close")
    return False


def preferences_ok(s, main):
    """Management > Preferences, accepted as they are by Return."""
    menu_item(s, "Management", "Preferences")
    preferences = dialog(s, "the preferences", WINDOW_WORDS[s.language]["preferences_title"], "stocks_preferences")
    key("Return")
    s.gone(preferences, "the preferences to accept")
    return True


# Each path from the stocks account shown at the start: what drives it (true when the program is
# still there after it), and the securities' marks it must leave (the ticked row validated as
# May's statement, the dividend untouched).
STOCKS_CASES = [
    ("stocks_validated_at_account_choice", at_account_choice, [(901, CLOSING_MARK), (902, "")]),
    ("stocks_validated_at_closing", at_closing, [(901, CLOSING_MARK), (902, "")]),
    ("stocks_shown_after_preferences_ok", preferences_ok, [(901, "r"), (902, "")]),
]


def stocks_case(name):
    path, marks = next((path, marks) for n, path, marks in STOCKS_CASES if n == name)

    def drive(s):
        main = start_on(s, JUNE, "the start on Bourse (%s)" % name, rank_stocks(-1))
        before = stocks_shown(s, main, "at the start")
        association = "Association" in {m["menu"] for m in published(main)[1]}
        still_there = path(s, main)
        expect("the securities' marks after %s" % name, stocks_marks(s), marks)
        expect("an Association menu at the start of a January-December book", association, False)
        if still_there:
            after = stocks_shown(s, main, "after " + name)
            # The figures are the account's own: the same captions and figures as at the start.
            expect("what the window shows after %s" % name, after, before)
    return drive


# -- A repetition entered from 2026 with 2027's base present ----------------------------------------


def movements_by_year(s, year, table):
    return query(base_file(s, year), "SELECT Compte, DateOperation, DebitCredit, Montant FROM %s "
                 "WHERE Tier IN ('Main', 'Livret') ORDER BY DateOperation, Compte" % table)


def choose_year(s, left, empty):
    """Year > Choose year, the cursor moved from the year shown by Left (`left` true) or Right, then
    Return: the account shown again in the other year, which says so when it holds no row (`empty`)."""
    # The window manager may leave the keys nowhere when the entry closes: a click on the main
    # window's account caption gives them back, as a person clicks the window.
    main = main_window(s)
    if active_window() != main:
        s.click_control(main, label="Main", kind="wxStaticText")
    menu_item(s, "Year", "Choose year")
    years = dialog(s, "the year picker", None, "choose_year")
    key("Left" if left else "Right", "Return")
    s.gone(years, "the year picker to choose")
    if empty:
        message = dialog(s, "the message of an empty period", None, "choose_year_empty_period")
        key("Return")
        s.gone(message, "the message of an empty period to close")
    return main_window(s)


def repetition_into_next_year(s):
    """Started on 5 January 2027 (its base made by the turn of the year), 2026 chosen; a transfer of
    28 December 2026 from Main to Livret repeated twice, monthly: both copies, of 28 January and 28
    February, wait in 2027's base, none in 2026's, and 2027's pending list shows their four sides."""
    main = start_on(s, JANUARY, "the start of 5 January 2027", rank_stocks(5))
    main = choose_year(s, left=True, empty=True)
    entry = open_entry(s, main, "repetition_into_next_year")
    key("ctrl+a")
    type_text("28-12-2026")
    # The calendar, then the transfer button.
    key("Tab", "Tab", "space")
    picker = dialog(s, "the account picker", s.words["picker_title"], "repetition_next_year_picker")
    key("Down", "Return")
    s.gone(picker, "the account picker to take Livret")
    s.active(entry, "the entry, back from the picker")
    s.keyboard_in(entry, after="Amount", what="the amount")
    type_text("100")
    s.click_control(entry, label="Repetition", kind="wxButton")
    plan = dialog(s, "the repetition dialog", s.words["repetition_title"], "repetition_next_year")
    key("Tab", "Tab")
    type_text("2")
    key("Return")
    s.gone(plan, "the repetition dialog to accept")
    s.active(entry, "the entry, back from Repetition")
    key("Return")
    note = dialog(s, "the message of the copies", None, "repetition_next_year_message")
    text = message_text(s, note, None)
    print("repetition_into_next_year: told %r" % text, flush=True)
    where = translated(s, "# in the base of the exercise &").replace("#", "2").replace("&", "2027")
    if where not in text.splitlines():
        raise Failure("the message does not say %r: %r" % (where, text))
    key("Return")
    s.gone(note, "the message of the copies to close")
    s.gone(entry, "the entry to close")
    expect("2026's posted transfer", movements_by_year(s, 2026, "Mouvements"),
           [("Livret", "2026-12-28", "C", 10000), ("Main", "2026-12-28", "D", 10000)])
    expect("2026's pending rows", movements_by_year(s, 2026, "MouvementsEnAttente"), [])
    expect("2027's posted rows", movements_by_year(s, 2027, "Mouvements"), [])
    expect("2027's pending copies", movements_by_year(s, 2027, "MouvementsEnAttente"),
           [("Livret", "2027-01-28", "C", 10000), ("Main", "2027-01-28", "D", 10000),
            ("Livret", "2027-02-28", "C", 10000), ("Main", "2027-02-28", "D", 10000)])
    choose_year(s, left=False, empty=True)
    menu_item(s, "Management", "Pending future transactions")
    listing = dialog(s, "2027's pending list", s.words["list_title"], "repetition_next_year_pending")
    wait_for(lambda: s.running() and len(list_rows(listing)) == 4, "the copies' four sides in 2027's pending list")
    s.drawn(listing, "repetition_next_year_pending_rows")
    key("Escape")
    s.gone(listing, "the pending list to close on Escape")


CASES = [("composite_line_transfer", composite_line_transfer)] + \
        [(name, stocks_case(name)) for name, _, _ in STOCKS_CASES] + \
        [("repetition_into_next_year", repetition_into_next_year)]


def other_places_table(s, args):
    s.words.update(ENTRY_WORDS[args.language])
    s.words.update(WINDOW_WORDS[args.language])
    s.words.update(WORDS[args.language])
    # The case that makes 2027's base comes last in any part.
    names = chosen([name for name, _ in CASES], args)
    first_start(s)
    # Each case starts the program again on the books it needs.
    s.program.send_signal(signal.SIGTERM)
    s.program.wait(timeout=60)
    books_of_2026(s)
    failures = []
    for name in names:
        try:
            dict(CASES)[name](s)
            print("%s: passed" % name, flush=True)
        except Failure as failure:
            failures.append("%s: %s" % (name, failure))
            print("%s: FAILED: %s" % (name, failure), flush=True)
            s.tell_screen()
    if failures:
        raise Failure("; ".join(failures))


def main():
    set_today(JUNE)
    return run(WORDS, other_places_table)


if __name__ == "__main__":
    sys.exit(main())
