#!/usr/bin/env python3
"""The program as a person starts it: the built executable on a fresh settings folder, under a window
manager, its first start answered by real keys and clicks (the data folder typed into the folder
prompt, the fiscal year, the first account), then a report's message sent from its timer, and the
pending list's dialogs opened by a right click and by Shift+F10. Every window met must be drawn in its own picture, and what was stored is read
back with sqlite3.

Usage: first_start_e2e.py --program PATH --output FOLDER [--language English|French]
Needs DISPLAY (a screen that openbox manages: scripts/own-display.sh --window-manager).
"""
import argparse
import datetime
import gettext
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile

from book_rules import CHECKER_VARIABLE, book_faults, checker_beside
from xscreen import (DEADLINE_S, Failure, active_window, click, colours, frame_extents, framed_geometry, has_published,
                     is_dialog_window, key, published, save_png, screen_size, type_text, viewable_windows_of_class,
                     visible_windows, wait_for, window_name, window_picture)

# The words a person reads where the window names no control (titles); controls and menus are found
# by their English labels, read in the language through the program's catalogue.
# The kinds of control that take the keys when a window opens.
KEYED_KINDS = {"wxButton", "wxTextCtrl", "wxListCtrl", "wxListBox", "wxChoice", "wxComboBox", "wxCheckBox",
               "wxRadioButton", "wxGrid", "wxTreeCtrl", "wxGenericCalendarCtrl", "wxCalendarCtrl"}

LANGUAGES = {
    "English": {
        "locale": "C.UTF-8",
        "folder_title": "Select a directory",
        "fiscal_title": "Fiscal year",
        "account_title": "Account",
        "main_title": "Folder: ",
        "list_title": "List of transactions",
        "choice_title": "Modify or Delete",
        "amount_title": "Modify Amount",
        "report_parameters_title": "Report parameters",
        "report_title": "Report",
    },
    "French": {
        "locale": "fr_FR.UTF-8",
        "folder_title": "Choisissez un dossier",
        "fiscal_title": "Exercice comptable",
        "account_title": "Compte",
        "main_title": "Dossier : ",
        "list_title": "Liste des op\u00e9rations",
        "choice_title": "Modifier ou supprimer",
        "amount_title": "Modifier le montant",
        "report_parameters_title": "Param\u00e8tres de l'\u00e9tat",
        "report_title": "\u00c9tat",
    },
}


class Session:
    def __init__(self, program, output, language, part=None):
        self.words = LANGUAGES[language]
        self.language = language
        self.output = output
        # Parts of one table run side by side: each names its pictures apart.
        self.tag = language if not part else "%s_%dof%d" % ((language,) + part)
        self.work = tempfile.mkdtemp(prefix="ravelund-e2e.")
        # The books' folder in the home folder, alone there: the folder prompt opens on the home
        # folder, where its name typed is taken.
        self.books = os.path.join(self.work, "home", "books")
        os.makedirs(self.books)
        os.makedirs(os.path.join(self.work, "settings"), mode=0o700)
        self.log = open(os.path.join(self.work, "program.log"), "w")
        self.command = [program]
        # The labels a person reads, from the catalogue the program ships beside it.
        self.catalogue = None
        if self.words["locale"].startswith("fr"):
            with open(os.path.join(os.path.dirname(program), "fr", "fr_FR.mo"), "rb") as mo:
                self.catalogue = gettext.GNUTranslations(mo)
        self.start()
        self.shots = 0

    def start(self):
        """Starts the program on the session's folders, as a person's desktop would."""
        env = dict(os.environ)
        env.update({
            "HOME": os.path.join(self.work, "home"),
            "XDG_DATA_HOME": os.path.join(self.work, "home", ".local", "share"),
            "XDG_CONFIG_HOME": os.path.join(self.work, "home", ".config"),
            "RAVELUND_PROGRAMDATA": os.path.join(self.work, "settings"),
            "LANG": self.words["locale"], "LC_ALL": self.words["locale"], "LANGUAGE": "",
            # No session bus here: GTK's settings stay in memory, and no accessibility bus is looked for.
            "GSETTINGS_BACKEND": "memory", "NO_AT_BRIDGE": "1",
            # Each window lists its controls and menus for the test to find them by label.
            "RAVELUND_PUBLISH_CONTROLS": "1",
        })
        self.program = subprocess.Popen(self.command, cwd=self.work, env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.known = set()

    def tell_screen(self):
        """On a failure: the program's windows as the screen shows them, the one holding the keys,
        and each one's picture."""
        try:
            if self.program.poll() is None:
                for window in visible_windows(self.program.pid):
                    shot = self.shot_path("at_failure_%d" % window)
                    picture = window_picture(window)
                    if picture:
                        save_png(picture, shot)
                    focused = next((c for c in published(window)[0] if c["focused"]), None)
                    print("shown: window %d '%s'%s%s%s" % (
                        window, window_name(window), " (holds the keys)" if window == active_window() else "",
                        ", the keys on %s '%s'" % (focused["kind"], focused["label"]) if focused else "",
                        ", " + shot if picture else ""))
        except Exception as error:  # what is told must not hide the failure
            print("the screen could not be read:", error)

    def close(self, keep):
        if keep and os.environ.get("RAVELUND_E2E_LEAVE_RUNNING"):
            print("left running: pid", self.program.pid)
            return
        if self.program.poll() is None:
            self.program.send_signal(signal.SIGTERM)
            try:
                self.program.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        self.log.close()
        if not keep:
            shutil.rmtree(self.work, ignore_errors=True)
        else:
            print("kept for a look:", self.work)

    def running(self):
        if self.program.poll() is not None:
            raise Failure("the program ended (status %s)" % self.program.returncode)
        return True

    # A window the program opened since the last look: by its title, or any dialog when none is given.
    def new_window(self, what, title=None):
        def found():
            self.running()
            for window in visible_windows(self.program.pid):
                if window in self.known:
                    continue
                name = window_name(window)
                if title is not None and not name.startswith(title):
                    continue
                if title is None and not is_dialog_window(window):
                    continue
                return window
            return None
        window = wait_for(found, what)
        self.known.add(window)
        print("%s: window %d '%s'" % (what, window, window_name(window)), flush=True)
        return window

    def gone(self, window, what):
        wait_for(lambda: self.running() and window not in visible_windows(self.program.pid), what)
        self.known.discard(window)
        self.check_books(what)

    def check_books(self, step):
        """After each step (a window closed on what it did), the bases keep the books' rules."""
        folder = os.path.join(self.books, "Ravelund")
        faults = book_faults(folder) if os.path.isdir(folder) else []
        if faults:
            raise Failure("after %s the books break their rules: %s" % (step, "; ".join(faults)))

    def drawn(self, window, name, framed=True):
        """Waits until the window's own picture holds more than one colour and saves it. A window the
        window manager frames must lie on the screen with its frame, as a person meets it at 1280x1024."""
        if framed:
            self.on_screen(window, name)

        def picture():
            shot = window_picture(window)
            return shot if shot and colours(shot) > 1 else None
        try:
            shot = wait_for(picture, "a drawn picture of %s" % name)
        except Failure:
            last = window_picture(window)
            if last:
                save_png(last, self.shot_path(name))
            raise Failure("%s is never drawn: its own picture stays one colour (%s)" % (name, self.shot_path(name)))
        save_png(shot, self.shot_path(name))
        return shot

    def on_screen(self, window, name):
        width, height = screen_size()

        def inside():
            self.running()
            if frame_extents(window) == (0, 0, 0, 0):
                return False
            x, y, w, h = framed_geometry(window)
            return x >= 0 and y >= 0 and x + w <= width and y + h <= height
        try:
            wait_for(inside, "%s to lie on the screen with its frame" % name)
        except Failure:
            raise Failure("%s runs past the screen's edges: %dx%d at (%d,%d) with its frame, on %dx%d" %
                          ((name,) + tuple(framed_geometry(window)[2:]) + tuple(framed_geometry(window)[:2]) +
                           (width, height)))

    def label(self, english):
        """The label a person reads for an English one: translated by the program's catalogue, its
        mnemonic mark left out, as the window shows it."""
        text = self.catalogue.gettext(english) if self.catalogue else english
        return text.replace("&&", "\0").replace("&", "").replace("\0", "&")

    def find(self, window, label=None, kind=None, after=None, focused=None):
        """The window's shown control with that label (in English, read in the session's language)
        or of that kind, or the one the window made right after the control labelled `after` (a
        field after its caption), as the window lists it now; None when it lists none such."""
        self.running()
        wanted = lambda c: ((label is None or c["label"] == self.label(label)) and
                            (kind is None or c["kind"] == kind))
        keyed = lambda c: c if c and (focused is None or c["focused"] == focused) else None
        controls, _ = published(window)
        if after is None:
            return keyed(next((c for c in controls if wanted(c)), None))
        for index, c in enumerate(controls[:-1]):
            if c["label"] == self.label(after):
                return keyed(controls[index + 1])
        return None

    def control(self, window, label=None, kind=None, after=None, what=None, focused=None):
        """The control `find` finds, waited for until the window lists it. A failure names what was
        looked for and what the window holds."""
        what = what or "the control %s" % " ".join(
            part for part in ("'%s'" % self.label(label) if label else "", kind or "",
                              "after '%s'" % self.label(after) if after else "") if part)
        try:
            return wait_for(lambda: self.find(window, label, kind, after, focused),
                            "%s in '%s'" % (what, window_name(window)))
        except Failure as failure:
            held = ", ".join("%s '%s'" % (c["kind"], c["label"]) for c in published(window)[0] if c["label"])
            raise Failure("%s; the window holds: %s" % (failure, held or "no control listed"))

    def focused_control(self, window):
        """Where the keyboard is in the window, as (kind, x, y) of the control that has it."""
        return next(((c["kind"], c["x"], c["y"]) for c in published(window)[0] if c["focused"]), None)

    def tab(self, window, times=1):
        """Tab pressed, each time awaited until the keyboard has moved on: what is typed next goes to
        the field a person sees the cursor in."""
        for _ in range(times):
            before = self.focused_control(window)
            key("Tab")
            wait_for(lambda: self.running() and self.focused_control(window) not in (None, before),
                     "Tab to move on from %s in '%s'" % (before, window_name(window)))

    def keyboard_in(self, window, **looked_for):
        """Waits until the control found as `control` finds it has the keyboard."""
        what = looked_for.pop("what", "the control")
        self.control(window, what="%s with the keyboard" % what,
                     **dict(looked_for, kind=looked_for.get("kind")), focused=True)

    def click_control(self, window, place=("middle",), **looked_for):
        """A click on the control found as `control` finds it: its middle, or ("right", n), n pixels
        in from its right edge (a choice's arrow)."""
        c = self.control(window, **looked_for)
        x = c["x"] + c["width"] // 2 if place[0] == "middle" else c["x"] + c["width"] - place[1]
        click(window, x, c["y"] + c["height"] // 2)
        return c

    def press_once(self, window, name, pressing, taken, what):
        """A press (a click or keys) on a window, then its effect awaited. The window is awaited first
        on screen and holding the keys, as a person waits to see it; then the press is made once. A
        press the program does not take is a fault of the program and fails the run: it is never
        made again."""
        self.active(window, name)
        pressing()
        try:
            return wait_for(taken, what)
        except Failure as failure:
            raise Failure("%s: pressed once on %s, which never took it" % (failure, name))

    def click_into(self, window, what, **looked_for):
        """A click on a field found as `find` finds it, awaited until the field has the keyboard:
        what is typed next goes there."""
        self.press_once(window, window_name(window), lambda: self.click_control(window, what=what, **looked_for),
                        lambda: self.find(window, focused=True, **looked_for), "%s to take the keys" % what)

    def shot_path(self, name):
        return os.path.join(self.output, "e2e_%s_%s.png" % (self.tag, name))

    def active(self, window, name):
        """Waits until the window manager has given the window the keyboard and, where the window
        lists a control that takes keys, until one of them has it: a key pressed before the window
        set its focus goes nowhere."""
        wait_for(lambda: self.running() and active_window() == window, "%s to take the keys" % name)

        def keyed():
            self.running()
            # Not yet listed is not "no control takes keys".
            if not has_published(window):
                return False
            controls = [c for c in published(window)[0] if c["enabled"] and c["kind"] in KEYED_KINDS]
            return not controls or any(c["focused"] for c in published(window)[0])
        wait_for(keyed, "a control of %s to take the keys" % name)

    def general_base(self):
        return os.path.join(self.books, "Ravelund", "Ravelund.db")

    def annual_base(self):
        folder = os.path.join(self.books, "Ravelund")
        names = [n for n in os.listdir(folder) if n.startswith("Ravelund") and n.endswith(".db") and n != "Ravelund.db"]
        if len(names) != 1:
            raise Failure("one annual base expected in %s, found %s" % (folder, names))
        return os.path.join(folder, names[0])


def query(path, sql, values=()):
    with sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=30) as base:
        return base.execute(sql, values).fetchall()


def first_start(s):
    """The first start as a person answers it, by keys, with one click to open the month choice."""
    prompt = s.new_window("the data folder message")
    s.drawn(prompt, "folder_message")
    s.active(prompt, "the data folder message")
    key("Return")
    s.gone(prompt, "the data folder message to close")

    chooser = s.new_window("the folder chooser", s.words["folder_title"])
    s.drawn(chooser, "folder_chooser")
    s.active(chooser, "the folder chooser")
    # It opens on the home folder, where a folder's name typed and Return are taken. (A whole path
    # typed would go through /tmp, whose names come and go under other tests while GTK completes it.)
    key("ctrl+l")
    type_text(os.path.basename(s.books) + "/")
    key("Return")
    s.gone(chooser, "the folder chooser to take the typed folder")

    fiscal = s.new_window("the fiscal year dialog", s.words["fiscal_title"])
    s.drawn(fiscal, "fiscal_year")
    s.active(fiscal, "the fiscal year dialog")
    # A click on the month choice's middle, or on its arrow, opens its list.
    for place, at in (("middle", ("middle",)), ("arrow", ("right", 12))):
        months = open_popup(s, lambda: s.click_control(fiscal, at, kind="wxChoice", what="the month choice"),
                            "the month list to open on a click on its " + place)
        s.drawn(months, "fiscal_year_months_" + place, framed=False)
        key("Escape")
        wait_for(lambda: months not in all_viewable_popups(s), "the month list to close")
    key("Return")
    s.gone(fiscal, "the fiscal year dialog to accept")

    message = s.new_window("the first account message")
    s.drawn(message, "first_account_message")
    s.active(message, "the first account message")
    key("Return")
    s.gone(message, "the first account message to close")

    editor = s.new_window("the account editor", s.words["account_title"])
    s.drawn(editor, "account_editor")
    s.active(editor, "the account editor")
    # Type: the second of the list (checking); name, currency as it comes, balance, card days, bank.
    types = open_popup(s, lambda: key("alt+Down"), "the account types")
    key("Down", "Return")
    wait_for(lambda: types not in all_viewable_popups(s), "the account types to close")
    s.tab(editor)
    type_text("Main")
    s.tab(editor, 2)
    type_text("1000")
    s.tab(editor)
    type_text("0")
    s.tab(editor)
    type_text("1")
    s.tab(editor, 2)
    type_text("1")
    s.tab(editor, 5)
    type_text("MyBank")
    s.drawn(editor, "account_editor_filled")
    key("Return")
    s.gone(editor, "the account editor to accept")

    empty = s.new_window("the message of an empty period")
    s.drawn(empty, "empty_period_message")
    s.active(empty, "the message of an empty period")
    key("Return")
    s.gone(empty, "the message of an empty period to close")

    stored = query(s.annual_base(), "SELECT Compte, SoldeInitial FROM ComptesCourants")
    if stored != [("Main", 100000)]:
        raise Failure("the first account stored as %s" % stored)


# Three pending copies of a monthly rent, as a repetition leaves them, from next month on.
PENDING_DATES = []


def seed_pending(s):
    today = datetime.date.today()
    for months in (1, 2, 3):
        year, month = today.year + (today.month - 1 + months) // 12, (today.month - 1 + months) % 12 + 1
        PENDING_DATES.append("%04d-%02d-17" % (year, month))
    insert_pending_rent(s, PENDING_DATES, 901)


def insert_pending_rent(s, dates, first_ordinal):
    """A pending rent of 700,00 from Main on each day, numbered from `first_ordinal`."""
    with sqlite3.connect(s.annual_base(), timeout=30) as base:
        for ordinal, day in enumerate(dates, start=first_ordinal):
            base.execute("INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateComptabilisation, DateOperation, "
                         "Instrument, Tier, DebitCredit, Montant, Categorie, NumGrandLivre) "
                         "VALUES (?, 'Main', ?, ?, 'Withdrawal', 'Rent', 'D', 70000, 'Housing', 0)",
                         (ordinal, day, day))


def pending_rows(s):
    return query(s.annual_base(), "SELECT DateOperation, Montant FROM MouvementsEnAttente ORDER BY DateOperation")


def menu_item(s, menu, item, sub=None):
    """Chooses the main window's menu item by its labels (English, read in the session's language),
    by the keys of the menu bar: F10 opens the first menu with no item lit, Right the next menu, each
    Down lights the next item that can be chosen (separators and items that are off are passed
    over), Right opens a submenu on its first item. The places come from the labels the window lists."""
    # A window just closed can leave the main window out of the list for a moment on a loaded screen.
    main = wait_for(lambda: next((w for w in visible_windows(s.program.pid)
                                  if window_name(w).startswith(s.words["main_title"])), None), "the main window")
    if main not in s.known:
        s.known.add(main)
        s.drawn(main, "main_window")
    s.active(main, "the main window")

    def places():
        _, items = published(main)
        menus = []
        for entry in items:
            if "/" not in entry["menu"] and entry["menu"] not in menus:
                menus.append(entry["menu"])
        path = s.label(menu)
        downs = []
        for level, label in ((path, item), (path + "/" + s.label(item), sub)):
            if label is None:
                break
            choosable = [e["label"] for e in items if e["menu"] == level and e["kind"] != "separator" and e["enabled"]]
            if s.label(label) not in choosable:
                return None
            downs.append(choosable.index(s.label(label)))
        return (menus.index(path), downs) if path in menus else None
    what = "the menu item %s" % " > ".join(s.label(l) for l in (menu, item, sub) if l)
    try:
        menu_index, downs = wait_for(places, what + ", on and listed")
    except Failure as failure:
        listed = ", ".join("%s > %s" % (e["menu"], e["label"]) for e in published(main)[1] if e["enabled"])
        raise Failure("%s; the menus offer: %s" % (failure, listed))
    key("F10")
    if menu_index:
        key(*["Right"] * menu_index)
    key(*["Down"] * (downs[0] + 1))
    if len(downs) > 1:
        key("Right", *(["Down"] * downs[1] if downs[1] else []))
    key("Return")


def report_without_data(s):
    """Reports > By Category on books with no transaction: the report window's build, run from its
    timer, finds nothing and says so in a message box."""
    menu_item(s, "Reports", "By Category")
    parameters = s.new_window("the report's parameters", s.words["report_parameters_title"])
    s.drawn(parameters, "report_parameters")
    s.active(parameters, "the report's parameters")
    # The focus is on "All accounts", the only choice with one account: Space takes it, Return accepts.
    key("space")
    key("Return")
    s.gone(parameters, "the report's parameters to accept")
    message = s.new_window("the report's message that it has nothing to show")
    s.drawn(message, "report_no_data_message")
    s.active(message, "the report's message")
    key("Return")
    s.gone(message, "the report's message to close")
    wait_for(lambda: s.running() and not any(window_name(w).startswith(s.words["report_title"])
                                             for w in visible_windows(s.program.pid)),
             "the empty report to close with its message")


def open_pending_list(s):
    """Management > Pending future transactions, by the keys of the menu bar."""
    menu_item(s, "Management", "Pending future transactions")
    listing = s.new_window("the pending list", s.words["list_title"])
    s.drawn(listing, "pending_list")
    s.active(listing, "the pending list")
    return listing


def first_row(s, listing):
    """Where the list's first row lies: the first line of the list that is tinted blue."""
    def found():
        width, height, rows = window_picture(listing)
        x = 60
        for y in range(20, height):
            r, g, b = rows[y][3 * x:3 * x + 3]
            if b - r > 40:
                return y + 6
        return None
    return 60, wait_for(found, "the list's first row")


def by_right_click(s, listing, row):
    click(listing, row[0], row[1], button=3)


def by_menu_key(s, listing, row):
    click(listing, row[0], row[1])
    key("shift+F10")


def escape(s, choice):
    key("Escape")
    s.gone(choice, "the pending row's dialog to close on Escape")
    return None


def this_transaction_only(s, choice):
    """The choice clicked, and awaited as taken: the dialog turns its buttons on then, and a press
    before that goes to a button still off."""
    s.press_once(choice, "the pending row's dialog", lambda: s.click_control(choice, label="This transaction only"),
                 lambda: s.control(choice, label="Delete", kind="wxButton")["enabled"], "the buttons to be on")


def modify_this_amount(s, choice):
    this_transaction_only(s, choice)
    key("Return")
    s.gone(choice, "the pending row's dialog to take Modify")
    amount = s.new_window("the amount dialog", s.words["amount_title"])
    s.drawn(amount, "pending_modify_amount")
    s.active(amount, "the amount dialog")
    # It opens on the new amount: typed, then Return.
    type_text("650")
    key("Return")
    s.gone(amount, "the amount dialog to accept")
    return "pending_modified_message"


def delete_this_one(s, choice):
    this_transaction_only(s, choice)
    s.click_control(choice, label="Delete", kind="wxButton")
    s.gone(choice, "the pending row's dialog to take Delete")
    return "pending_deleted_message"


# Each way a person opens a pending row's dialog, what is done in it, and the rows left (from the
# earliest, in cents).
PENDING_CASES = [
    ("right_click", by_right_click, escape, [70000, 70000, 70000]),
    ("menu_key", by_menu_key, escape, [70000, 70000, 70000]),
    ("menu_key_amount", by_menu_key, modify_this_amount, [65000, 70000, 70000]),
    ("right_click_delete", by_right_click, delete_this_one, [70000, 70000]),
]


def pending_list(s):
    seed_pending(s)
    listing = open_pending_list(s)
    failures = []
    for name, opening, action, expected in PENDING_CASES:
        try:
            opening(s, listing, first_row(s, listing))
            choice = s.new_window("the pending row's dialog (%s)" % name, s.words["choice_title"])
            s.drawn(choice, "pending_choice_" + name)
            s.active(choice, "the pending row's dialog")
            message_name = action(s, choice)
            if message_name:
                message = s.new_window("the message after the change (%s)" % name)
                s.drawn(message, message_name)
                s.active(message, "the message after the change")
                key("Return")
                s.gone(message, "the message to close")
            s.active(listing, "the pending list, back")
            amounts = [amount for _, amount in pending_rows(s)]
            if amounts != expected:
                raise Failure("%s left the pending amounts %s, not %s" % (name, amounts, expected))
        except Failure as failure:
            failures.append("%s: %s" % (name, failure))
            break
    if failures:
        raise Failure("; ".join(failures))


def open_popup(s, action, what):
    """Does what opens a list and returns the list's window once it is on screen."""
    before = set(all_viewable_popups(s))
    action()
    return wait_for(lambda: s.running() and next((w for w in all_viewable_popups(s) if w not in before), None), what)


def all_viewable_popups(s):
    """Every viewable window of the program, popups included (they carry no window manager frame)."""
    return viewable_windows_of_class("ravelund")


def part_argument(text):
    """"K/N": the Kth of N parts."""
    found = re.fullmatch(r"([1-9][0-9]*)/([1-9][0-9]*)", text)
    if not found or int(found.group(1)) > int(found.group(2)):
        raise argparse.ArgumentTypeError("a part is K/N with 1 <= K <= N, not %r" % text)
    return int(found.group(1)), int(found.group(2))


def chosen(names, args):
    """The cases of a table this run drives, in the table's order: those named by --only (all when
    none is), and of them, with --part K/N, every Nth from the Kth, so that N runs side by side, each
    on a screen of its own, drive the table between them. A name --only gives that the table lacks
    is refused, so that a renamed case is not skipped without a word."""
    unknown = [name for name in (args.only or []) if name not in names]
    if unknown:
        raise Failure("no such case: %s (the cases: %s)" % (", ".join(unknown), ", ".join(names)))
    names = [name for name in names if not args.only or name in args.only]
    if args.part:
        part, parts = args.part
        names = names[part - 1::parts]
    return names


def run(languages, body, add_arguments=None):
    """Parses the command line, runs the body over a session of the program and says how it went.
    The body gets the session and the arguments: --only (the cases by name) and --part K/N, which
    it gives to `chosen` with the names of its table."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--language", default="English", choices=sorted(languages))
    parser.add_argument("--keep", action="store_true", help="keep the session's folder")
    parser.add_argument("--only", nargs="*", help="the cases to run, by name")
    parser.add_argument("--part", type=part_argument, help="K/N: the Kth of N parts of the cases")
    parser.add_argument("--book-rules-check", help="the books' rules checker (default: beside the test programs)")
    if add_arguments:
        add_arguments(parser)
    args = parser.parse_args()
    os.environ[CHECKER_VARIABLE] = os.path.abspath(args.book_rules_check or checker_beside(args.program))
    # The program runs in the session's folder: paths given from here are made whole.
    session = Session(os.path.abspath(args.program), os.path.abspath(args.output), args.language, args.part)
    ok = False
    try:
        body(session, args)
        ok = True
    except Failure as failure:
        print("FAILED:", failure)
        session.tell_screen()
    finally:
        session.close(keep=args.keep or not ok)
    print("1 passed, 0 failed" if ok else "0 passed, 1 failed")
    return 0 if ok else 1


# What follows the first start, each from the main window it leaves.
AFTER_FIRST_START = [
    ("report_without_data", report_without_data),
    ("pending_list", pending_list),
]


def first_start_table(session, args):
    first_start(session)
    for name in chosen([name for name, _ in AFTER_FIRST_START], args):
        dict(AFTER_FIRST_START)[name](session)
        print("%s: passed" % name, flush=True)


def main():
    return run(LANGUAGES, first_start_table)


if __name__ == "__main__":
    sys.exit(main())
