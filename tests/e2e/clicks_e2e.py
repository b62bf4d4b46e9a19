#!/usr/bin/env python3
"""Clicks and keys act where the person points, in the program as a person starts it: after a first
start answered by keys, New transaction clicked where its tooltip lies opens the entry; the program is
started again on a stocks account with two securities rows, and
a right click is made across a row of its list, column after column: each click either opens the
row's menu (closed by Escape) or, in the Rec column only, toggles that row's mark, read back with
sqlite3. Then the pending list: a copy's amount changed by its menu, and from the row it comes back on,
Down twice and Shift+F10 delete the copy the keys reached, not another.

Usage: clicks_e2e.py --program PATH --output FOLDER [--language English|French]
Needs DISPLAY (a screen that openbox manages: scripts/own-display.sh --window-manager).
"""
import datetime
import signal
import sqlite3
import sys

from first_start_e2e import (LANGUAGES, all_viewable_popups, chosen, first_start, insert_pending_rent, menu_item,
                             pending_rows, query, run)
from xscreen import (Failure, click, geometry, key, menus_on, point, save_png, type_text, visible_windows, wait_for,
                     window_name, window_picture, window_type)

# The colours of the stocks list's rows (even and odd), as the account view paints them, and of a
# chosen row.
ROW_COLOURS = {bytes((140, 240, 140)), bytes((220, 255, 220)), bytes((53, 132, 228))}
# A line of the picture is a row's when that many of its pixels (one in four looked at) hold a row's colour.
ROW_SPAN = 300
# Apart by less than the narrowest column of the list at 1280 pixels (Rec), so that every column
# takes at least one click.
STEP = 12


def today():
    return datetime.date.today()


def seed_stocks(s):
    """A stocks account ranked before the first one, with two rows of this calendar year, as the
    securities dialog stores them; its cash goes to the first start's account."""
    year = today().year
    with sqlite3.connect(s.annual_base(), timeout=30) as base:
        base.execute("INSERT INTO ComptesTitres (Compte, Type, Modifiable, CompteAssocie) "
                     "VALUES ('Bourse', 'Stocks', 'Y', 'Main')")
        base.execute("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES ('Bourse', 'Stocks', -1, 'EUR')")
        base.execute("INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, "
                     "CoutTitres, Frais, Cours, Categorie, Rapprochement, Note, Dividends) VALUES "
                     "(901, 'Bourse', ?, 'Buy', 'ACME', 10, 125000, 500, 125, 'Shares', '', 'first', 0), "
                     "(902, 'Bourse', ?, 'Dividends', 'ACME', 0, 0, 0, 0, 'Shares', '', 'second', 3200)",
                     ("%04d-01-02" % year, "%04d-01-03" % year))


def started_again(s, seed):
    """Ends the program, changes the books, starts it again on the same folders: its main window."""
    s.program.send_signal(signal.SIGTERM)
    s.program.wait(timeout=60)
    seed(s)
    s.start()
    main = s.new_window("the main window, started again", s.words["main_title"])
    s.drawn(main, "clicks_main_started_again")
    s.active(main, "the main window")
    # The window holds the keys before its start has shown the account.
    wait_for(lambda: s.running() and menus_on(main), "the account shown at the start")
    return main


def stocks_marks(s):
    return query(s.annual_base(), "SELECT Ordinal, COALESCE(Rapprochement, '') FROM MouvementsTitres ORDER BY Ordinal")


def list_rows(main):
    """(left, right, middle y) of each row the main window's list paints, from the top. Rows touch:
    a row ends where the line's colour changes (the rows' colours alternate) or where lines of no
    row's colour come (more than two: a focus frame's dotted line does not split a row)."""
    shot = window_picture(main)
    if not shot:
        return []
    width, height, rows = shot
    found, start, last, left, right, colour = [], None, None, 0, 0, None

    def close():
        found.append((left, right, (start + last) // 2))

    for y in range(height):
        line = rows[y]
        painted = [x for x in range(0, width, 4) if line[3 * x:3 * x + 3] in ROW_COLOURS]
        if len(painted) * 4 >= ROW_SPAN:
            middle = painted[len(painted) // 2]
            now = line[3 * middle:3 * middle + 3]
            if start is not None and now != colour:
                close()
                start = None
            if start is None:
                start, left, right, colour = y, painted[0], painted[-1], now
            last = y
        elif start is not None and y - last > 2:
            close()
            start = None
    return found


def menu_shown(s, before):
    """A pop-up menu the program opened since `before` (a tooltip is no menu)."""
    return next((w for w in all_viewable_popups(s) if w not in before and "MENU" in window_type(w)), None)


def stocks_clicks(s):
    """A right click every STEP pixels across the second row: a menu, or the Rec column's toggle."""
    main = started_again(s, seed_stocks)
    rows = wait_for(lambda: s.running() and len(list_rows(main)) == 2 and list_rows(main), "the two stocks rows")
    left, right, y = rows[1]
    marks = stocks_marks(s)
    toggled, menus = [], 0
    for x in range(left + 2, right - 2, STEP):
        before = set(all_viewable_popups(s))
        click(main, x, y, button=3)
        outcome = wait_for(lambda: s.running() and (("mark", None) if stocks_marks(s) != marks else
                                                    ("menu", menu_shown(s, before)) if menu_shown(s, before) else None),
                           "a menu or a mark after a right click at x = %d" % x)
        if outcome[0] == "menu":
            menus += 1
            popup = outcome[1]
            key("Escape")
            wait_for(lambda: s.running() and popup not in all_viewable_popups(s), "the row's menu to close")
            if stocks_marks(s) != marks:
                raise Failure("a click at x = %d opened the row's menu and changed a mark too" % x)
        else:
            now = stocks_marks(s)
            changed = [ordinal for (ordinal, mark), (_, was) in zip(now, marks) if mark != was]
            if changed != [902]:
                save_png(window_picture(main), s.shot_path("stocks_wrong_mark"))
                raise Failure("a click at x = %d on the second row changed the marks of %s" % (x, changed))
            toggled.append(x)
            marks = now
    save_png(window_picture(main), s.shot_path("stocks_after_clicks"))
    if not toggled:
        raise Failure("no click across the row toggled its mark (%d menus)" % menus)
    if toggled[-1] - toggled[0] > 6 * STEP or len(toggled) != (toggled[-1] - toggled[0]) // STEP + 1:
        raise Failure("the clicks that toggled the mark are not one narrow column: %s" % toggled)
    if menus < 8:
        raise Failure("only %d clicks opened the row's menu" % menus)
    print("stocks list: %d menus, the mark toggled at %s" % (menus, toggled), flush=True)
    # An even number of toggles leaves the mark empty, an odd one 'r'.
    expected = "r" if len(toggled) % 2 else ""
    if stocks_marks(s) != [(901, ""), (902, expected)]:
        raise Failure("the stored marks are %s" % stocks_marks(s))
    return main


# Four monthly copies of a rent from next month on, as a repetition leaves them.
def pending_dates():
    dates = []
    for months in (1, 2, 3, 4):
        index = today().month - 1 + months
        dates.append("%04d-%02d-17" % (today().year + index // 12, index % 12 + 1))
    return dates


def seed_pending(s):
    insert_pending_rent(s, pending_dates(), 951)


def pending_row_points(listing):
    """(x, y) in the middle of each row of the pending list, from the top: the lines tinted blue."""
    shot = window_picture(listing)
    if not shot:
        return []
    width, height, rows = shot
    x = 60
    found, start, last = [], None, None
    for y in range(20, height):
        r, g, b = rows[y][3 * x:3 * x + 3]
        if b - r > 40 or (r, g, b) == (53, 132, 228):
            if start is None:
                start = y
            last = y
        elif start is not None and y - last > 2:
            found.append((x, (start + last) // 2))
            start = None
    return found


def answer_message(s, what, name):
    message = s.new_window(what)
    s.drawn(message, name)
    s.active(message, what)
    key("Return")
    s.gone(message, what + " to close")


def pending_by_keys(s):
    """The first copy's amount changed through its menu; back on it, Down twice reaches the third
    copy, whose deletion by Shift+F10 leaves the others."""
    dates = pending_dates()
    menu_item(s, "Management", "Pending future transactions")
    listing = s.new_window("the pending list", s.words["list_title"])
    s.drawn(listing, "clicks_pending_list")
    s.active(listing, "the pending list")
    points = wait_for(lambda: s.running() and len(pending_row_points(listing)) == 4 and pending_row_points(listing),
                      "the four pending copies")
    click(listing, *points[0], button=3)
    choice = s.new_window("the copy's dialog", s.words["choice_title"])
    s.drawn(choice, "clicks_pending_choice")
    s.active(choice, "the copy's dialog")
    # It opens on its first choice, this copy only: Space takes it, Return is Modify.
    key("space", "Return")
    s.gone(choice, "the copy's dialog to take Modify")
    amount = s.new_window("the amount dialog", s.words["amount_title"])
    s.drawn(amount, "clicks_pending_amount")
    s.active(amount, "the amount dialog")
    type_text("1250")
    key("Return")
    s.gone(amount, "the amount dialog to accept")
    answer_message(s, "the message after the change", "clicks_pending_changed")
    s.active(listing, "the pending list, back")
    key("Down", "Down", "shift+F10")
    choice = s.new_window("the copy's dialog, by keys", s.words["choice_title"])
    s.drawn(choice, "clicks_pending_choice_keys")
    s.active(choice, "the copy's dialog")
    # This copy only, then Tab to Delete, the first button, pressed by Space.
    key("space", "Tab", "space")
    s.gone(choice, "the copy's dialog to take Delete")
    answer_message(s, "the message after the deletion", "clicks_pending_deleted")
    left = pending_rows(s)
    expected = [(dates[0], 125000), (dates[1], 70000), (dates[3], 70000)]
    if left != expected:
        raise Failure("the pending copies left are %s, not %s" % (left, expected))
    key("Escape")
    s.gone(listing, "the pending list to close")


def click_where_the_tooltip_lies(s):
    """The pointer rests on New transaction's top until its tooltip shows, below the pointer and over
    the button; a click on the part of the button the tooltip lies over then opens the entry, as a
    person's does."""
    main = wait_for(lambda: s.running() and next((w for w in visible_windows(s.program.pid)
                                                  if window_name(w).startswith(s.words["main_title"])), None),
                    "the main window")
    s.active(main, "the main window")
    wait_for(lambda: s.running() and menus_on(main), "the account shown at the start")
    button = s.control(main, label="New transaction", kind="wxBitmapButton")
    before = set(all_viewable_popups(s))
    point(main, button["x"] + button["width"] // 2, button["y"] + 3)
    tip = wait_for(lambda: s.running() and next((w for w in all_viewable_popups(s)
                                                 if w not in before and window_type(w) == "TOOLTIP"), None),
                   "New transaction's tooltip")
    left, top, _, _ = geometry(main)
    tip_left, tip_top, tip_width, tip_height = geometry(tip)
    # Where the tooltip and the button overlap, in the main window.
    x0, x1 = max(button["x"], tip_left - left), min(button["x"] + button["width"], tip_left - left + tip_width)
    y0, y1 = max(button["y"], tip_top - top), min(button["y"] + button["height"], tip_top - top + tip_height)
    if x0 >= x1 or y0 >= y1:
        raise Failure("the tooltip at %s lies off the button at %s" % (geometry(tip), button))
    click(main, (x0 + x1) // 2, (y0 + y1) // 2)
    entry = s.new_window("the entry dialog, clicked where the tooltip lay", "Main")
    s.drawn(entry, "clicks_entry_under_tooltip")
    s.active(entry, "the entry dialog")
    key("Escape")
    s.gone(entry, "the entry dialog to close on Escape")


# Each case after a first start of its own, so that the parts run side by side (the first one right
# after it).
CASES = [("click_where_the_tooltip_lies", click_where_the_tooltip_lies), ("stocks_clicks", stocks_clicks),
         ("pending_by_keys", lambda s: (seed_pending(s), pending_by_keys(s)))]


def clicks_table(s, args):
    names = chosen([name for name, _ in CASES], args)
    first_start(s)
    for name in names:
        dict(CASES)[name](s)
        print("%s: passed" % name, flush=True)


def main():
    return run(LANGUAGES, clicks_table)


if __name__ == "__main__":
    sys.exit(main())
