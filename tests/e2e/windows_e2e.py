#!/usr/bin/env python3
"""The list's Move or Delete dialog and the windows the menus open, in the program as a person starts
it: after a first start answered by keys, two more accounts and a category are put in the books as
their editors store them, the program is started again, a plain row and a transfer are entered by
keys, and the row menu's Move or Delete is driven on them (Escape, Move, Delete of a transfer); then
each window of a table is opened from the menus, read in its own picture, and closed. What was stored
is read back with sqlite3.

Usage: windows_e2e.py --program PATH --output FOLDER [--language English|French]
Needs DISPLAY (a screen that openbox manages: scripts/own-display.sh --window-manager).
"""
import subprocess
import sys

from first_start_e2e import by_menu_key, by_right_click, first_start, query, run
from keyboard_e2e import date_typed, open_entry, start_again, transfer_to_first_account
from xscreen import Failure, click, geometry, key, save_png, wait_for, window_picture

WORDS = {
    "English": {"move_title": "Move or Delete Movement", "select_account_title": "Select account",
                "picker_title": "Account to credit"},
    "French": {"move_title": "D\u00e9placer ou supprimer l'op\u00e9ration", "select_account_title": "Choix du compte",
               "picker_title": "Compte \u00e0 cr\u00e9diter"},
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


def press_button(s, choice, tabs):
    """A click in the dialog's last field, the note, then Tab to the buttons after it, and Space."""
    _, _, width, height = geometry(choice)
    click(choice, width - 40, height - 80)
    key(*["Tab"] * tabs)
    key("space")


def escape(s, choice, name):
    key("Escape")
    s.gone(choice, "the Move or Delete dialog to close on Escape")


def move_to_first_account(s, choice, name):
    press_button(s, choice, 1)
    picker = s.new_window("the account picker", s.words["select_account_title"])
    s.drawn(picker, "move_account_picker")
    s.active(picker, "the account picker")
    key("Down")
    key("Return")
    s.gone(picker, "the account picker to take the lit account")
    s.gone(choice, "the Move or Delete dialog to close after Move")
    return "Livret"


def delete(s, choice, name):
    press_button(s, choice, 2)
    s.gone(choice, "the Move or Delete dialog to close after Delete")
    return "Livret"


def unchanged(before, after):
    return after == before


def grocer_in_livret(before, after):
    row = next(r for r in before if r[1] == "Grocer")
    return [r for r in after if r[1] == "Grocer"] == [("Livret",) + row[1:]] and len(after) == len(before)


def transfer_gone(before, after):
    return [r for r in before if r[4] != 50000] == after and len(before) == len(after) + 2


# Each case: the row the list then shows (made by keys first when given), how the dialog is opened,
# what is done in it (the account its message must name, if any), and what the base must then hold.
MOVE_CASES = [
    ("escape_right_click", plain_row, by_right_click, escape, unchanged),
    ("escape_menu_key", None, by_menu_key, escape, unchanged),
    ("move_menu_key", None, by_menu_key, move_to_first_account, grocer_in_livret),
    ("delete_transfer_right_click", transfer, by_right_click, delete, transfer_gone),
]


def move_or_delete(s, main):
    copied = None
    for name, make, opening, action, check in MOVE_CASES:
        if make:
            make(s, main)
        (row,) = rows_shown(s, main, 1, name)
        before = movements(s)
        opening(s, main, row)
        # The row menu: Modify/Repeat, then Move/Delete.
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
            if "'%s'" % named not in text:
                raise Failure("the message after %s does not name '%s': %r (%s)" %
                              (name, named, text, s.shot_path("move_or_delete_message_" + name)))
            key("Return")
            s.gone(message, "the message after %s to close" % name)
        after = movements(s)
        if not check(before, after):
            raise Failure("%s left the rows %s (before: %s)" % (name, after, before))
        print("%s: passed" % name, flush=True)


def windows_table(s, args):
    s.words.update(WORDS[args.language])
    first_start(s)
    main = start_again(s)
    move_or_delete(s, main)


if __name__ == "__main__":
    sys.exit(run(WORDS, windows_table))
