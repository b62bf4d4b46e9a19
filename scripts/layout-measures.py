#!/usr/bin/env python3
"""Measures of how src/ is arranged, printed for anyone to compare before and after a change:

  - the folders of src/ that lie in an include cycle (strongly connected components of the graph
    whose nodes are the folders and whose edges are the includes between them, read in every
    branch of the #if's and resolved as the build's compiler resolves them: scripts/include_lines.py);
  - the features that use each other, through their headless headers or any header (cycles of the
    graph between the feature folders alone);
  - the layers built as library targets of their own (src/CMakeLists.txt, one headless and one
    window library a feature), and those linked alone so that a call upward or against the
    features' order fails to link;
  - the public methods and public data members of the main frame (class Accounts in
    src/app/Accounts.h), of Books (src/view/books.h), which it derives from, and of each object
    Books owns (the open bases, the preferences, the exercise, the lists), with the total of the
    public data members of Books and of those objects;
  - the public data members of every window class (a class of a capitalised header derived, at any
    remove, from a wx window class), each window's and their total: what code outside a window can
    reach into without going through a named function;
  - the functions over 100 lines;
  - the window files (capitalised .cpp) that run SQL themselves, and how many statements they run;
  - the amount lines that are not Money: lines of src/ outside Money's own files (store/money.h,
    store/money.cpp, store/whole_units.h, store/money_column.cpp and store/amounts.cpp) that declare, take, return or hold a plain number wide enough for cents (int64_t, long long,
    double, float, wxLongLong; alone or inside optional/vector/map/pair) under a name that says money
    (amount, balance, total, sum, montant, solde, cash, cents, debit, credit, opening, limit, usage,
    budget, cost, fees, value, dividends and their French names), counted by layer. A comment line
    does not count, nor a name that says a quote or a price per share (quote, price, unit cost):
    figures of six decimals in currency units, no amount;
  - what keeps a date or an amount as text inside the program, each place listed (comments and
    strings are not read, but a date format's string is):
      - the slicings at a date's offsets (Left(4), Left(7), Left(8), Mid(5, 2), Mid(8, 2), substr(0, 4)...),
        whatever they cut, outside store/text_dates.cpp and store/civil_dates.cpp, which read and
        write a date's text;
      - the hand date formats by their shape ("%04d-%02d-%02d", "%d-%02d-00", "%Y-%m-%d", wx's
        FormatISODate) and the date-shaped literals ("2026-01-31", the bounds "9999-99-99", "-00",
        "-32"), outside those two files;
      - the amounts taken out of Money as a number: .Cents() outside Money's own files;
      - the hand-written copy assignments: an operator= defined with a body (not "= default" or
        "= delete");
      - the writable borrowed lists: a member of a header that points to a list (wxArrayString,
        wxArrayInt, a std:: container) it may change: a record through which a callee writes into its
        caller's lists (a reference member binds a helper to one owner for its life, as a painter
        noting what it draws in its window's list for one paint: no record, not counted);
      - the text members, parameters and returns that hold a date, and those that hold an amount,
        found by type and flow, whatever their names (see typed_text below), each listed;
  - the public fields of every record (a struct or class of a header that is no window class), and
    each record over 20; the same for the records of window headers (capitalised), and their fields
    that hold a database (wxSQLite3Database) and those whose comment says "not read".

Run as: python3 scripts/layout-measures.py [--graph] [--headless] [source folder, src/ by default]
(--headless builds the graph from the headless files alone: those whose name starts with a lower-case letter)
or, as a test, python3 scripts/layout-measures.py --check-cycles [source folder]: names each include
cycle between folders, of all files and of the headless files alone, and fails when there is one.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_lines  # noqa: E402

RUNS_SQL = re.compile(r'(?:\.|->)\s*Execute(?:Query|Update|Scalar)\s*\(')


def sources(root):
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def folder_graph(root, headless=False):
    folders = sorted(d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d)))
    edges = {folder: set() for folder in folders}
    real_root = os.path.realpath(root)
    for path in sources(root):
        own = os.path.relpath(path, root).split(os.sep)[0]
        if own not in edges or (headless and not os.path.basename(path)[0].islower()):
            continue
        for include in include_lines.read_includes(path):
            target = included_folder(real_root, path, include)
            if target in edges and target != own:
                edges[own].add(target)
    return edges


def included_folder(root, path, include):
    """The folder of src/ an include leads to, found as the build finds it: src/ is the one folder
    it searches, after the includer's own for a header between quotes ("store/../view/x.h" leads
    to view/, and "../app/x.h" from a folder of src/ to app/)."""
    found = include_lines.resolve(include, path, [root], [root])
    if found is None:
        return None
    relative = os.path.relpath(os.path.realpath(found), root)
    return relative.split(os.sep)[0] if os.sep in relative and not relative.startswith("..") else None


def strongly_connected(edges):
    """Tarjan's algorithm; the components in the order they close."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges[node]):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            components.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return components


FEATURES = ("refdata", "entry", "actions", "securities", "queries", "reports", "interchange", "settings")


def feature_cycles(root, headless):
    edges = folder_graph(root, headless)
    features = {f: {t for t in edges[f] if t in FEATURES} for f in edges if f in FEATURES}
    return [c for c in strongly_connected(features) if len(c) > 1]


def layer_libraries(root):
    """The STATIC libraries of src/CMakeLists.txt, and the layers linked alone to hold them. A name
    made in a loop over the features ("ravelund_${feature}_core") stands for one library a feature
    of src/feature_order.txt, and a list of them built in that loop for all of them."""
    path = os.path.join(root, "CMakeLists.txt")
    if not os.path.exists(path):
        return [], []
    with open(path, encoding="utf-8") as file:
        text = re.sub(r"#[^\n]*", "", file.read())
    order = os.path.join(root, "feature_order.txt")
    features = []
    if os.path.exists(order):
        with open(order, encoding="utf-8") as file:
            features = [line.strip() for line in file if re.match(r"[a-z]", line)]

    def expand(name):
        if "${feature}" in name:
            return [name.replace("${feature}", feature) for feature in features]
        listed = re.fullmatch(r"\$\{(\w+)\}", name)
        if listed:
            return [each for made in re.findall(r"list\(APPEND\s+" + listed.group(1) + r"\s+(\S+)\)", text)
                    for each in expand(made)]
        return [name]

    libraries = [each for name in re.findall(r"add_library\(([\w${}]+)\s+STATIC\b", text) for each in expand(name)]
    checked = []
    for layers in re.findall(r"foreach\(\s*layer\s+([^)]*)\)\s*ravelund_layer_link_check\(", text):
        checked += [each for name in layers.split() for each in expand(name)]
    return libraries, checked


def without_comments_and_strings(text):
    """Comments and the insides of string and character literals blanked, lines kept."""
    def blank(match):
        return re.sub(r"[^\n]", " ", match.group(0))
    pattern = r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\''
    return re.sub(pattern, blank, text, flags=re.S)


def long_functions(root, limit=100):
    """Function bodies (outside any other function) longer than limit lines, as (path, line, name, lines)."""
    found = []
    for path in sources(root):
        with open(path, encoding="utf-8", errors="replace") as file:
            text = without_comments_and_strings(file.read())
        stack, statement, line = [], "", 1
        for c in text:
            if c == "\n":
                line += 1
            if c == "{":
                head = " ".join(statement.split())
                in_function = any(kind == "function" for kind, _, _ in stack)
                if in_function:
                    kind = "block"
                elif re.search(r"\b(namespace|class|struct|union|enum)\b", head) and "(" not in head.split("{")[0]:
                    kind = "scope"
                elif head.startswith("extern"):
                    kind = "scope"
                elif re.search(r"\)\s*(const|override|final|noexcept|->[^=]*|:.*|\s)*$", head) and not re.search(r"=\s*$", head):
                    kind = "function"
                else:
                    kind = "block"
                name = ""
                if kind == "function":
                    match = re.search(r"([\w:~]+(?:operator\s*\S+)?)\s*\([^()]*(?:\([^()]*\)[^()]*)*\)[^()]*$", head)
                    name = match.group(1) if match else head[:60]
                stack.append((kind, line, name))
                statement = ""
            elif c == "}":
                if stack:
                    kind, start, name = stack.pop()
                    if kind == "function" and line - start + 1 > limit:
                        found.append((os.path.relpath(path, root), start, name, line - start + 1))
                statement = ""
            elif c == ";":
                statement = ""
            else:
                statement += c
    return found


def public_members(header, class_name):
    """The public methods and public data members declared in a class's body."""
    with open(header, encoding="utf-8") as file:
        text = file.read()
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    start = re.search(r"\bclass\s+" + class_name + r"\b[^;{]*\{", text)
    if not start:
        return 0, 0
    access, depth, statement, count, data = "private", 0, "", 0, 0
    i = start.end()
    while i < len(text):
        c = text[i]
        i += 1
        if depth == 0:
            match = re.match(r"\s*(public|private|protected)\s*:(?!:)", text[i - 1:])
            if match and not statement.strip():
                access = match.group(1)
                i += match.end() - 1
                continue
        if c == "{":
            if depth == 0 and "(" in statement and access == "public" and is_method(statement):
                count += 1
                statement = "body"  # an inline body ends the declaration
            depth += 1
        elif c == "}":
            if depth == 0:
                break
            depth -= 1
            if depth == 0 and statement == "body":
                statement = ""
        elif depth == 0 and c == ";":
            if access == "public" and "(" in statement and is_method(statement):
                count += 1
            elif access == "public" and is_data(statement):
                data += 1
            statement = ""
        elif depth == 0 and statement != "body":
            statement += c
    return count, data


# The objects Books owns, each declared in src/view/books.h.
BOOKS_PARTS = ("OpenBases", "BookPreferences", "ExerciseState", "BookLists")


def frame_public_methods(header):
    return public_members(header, "Accounts")[0]


# Bases that make a class a window; wx's classes that are not windows are left out.
NOT_WINDOWS = re.compile(r"wx(EvtHandler|Object|ClientData|RefCounter|App|AppConsole|Thread|Timer|Validator|"
                         r"GridTableBase|GridCellRenderer|GridCellEditor|GridCellAttrProvider|Printout|"
                         r"DataViewModel|TreeItemData|Sizer|Image|Bitmap|String|\w*Event)\b")


def window_classes(root):
    """Each class declared with a body in a capitalised header and derived from a wx window class,
    or from a class of src/ that is one: its name and header."""
    declared = {}
    for path in sources(root):
        name = os.path.basename(path)
        if not (name.endswith(".h") and name[0].isupper()):
            continue
        with open(path, encoding="utf-8") as file:
            text = re.sub(r"//[^\n]*", "", file.read())
        for match in re.finditer(r"\bclass\s+(\w+)\s*(?:final\s*)?:([^;{]*)\{", text):
            bases = re.findall(r"(?:public|protected|private)?\s*([\w:]+)", match.group(2))
            declared[match.group(1)] = (path, [b for b in bases if b not in ("public", "protected", "private")])
    windows = set()
    changed = True
    while changed:
        changed = False
        for name, (_, bases) in declared.items():
            if name in windows:
                continue
            if any((b.startswith("wx") and not NOT_WINDOWS.match(b)) or b in windows for b in bases):
                windows.add(name)
                changed = True
    return sorted((name, declared[name][0]) for name in windows)


def is_data(statement):
    head = " ".join(statement.split())
    # A statement without a name is the tail of a declaration cut by a default "{}".
    if not head or head == "body" or not re.search(r"[A-Za-z_]", head):
        return False
    if re.match(r"(using|typedef|enum|friend|wx[A-Z]+|class|struct|template|static_assert)\b", head):
        return False
    return not ("(" in head and is_method(head))


def is_method(statement):
    head = statement.strip()
    if re.match(r"(using|typedef|enum|friend|wxDECLARE)\b", head):
        return False
    name = head.split("(")[0]
    return "=" not in name or re.search(r"\boperator\s*\S*$", name) is not None


def window_files(root):
    """Each window's source file (a capitalised .cpp): its path from root and its lines."""
    for path in sources(root):
        name = os.path.basename(path)
        if name.endswith(".cpp") and name[0].isupper():
            with open(path, encoding="utf-8", errors="replace") as file:
                yield os.path.relpath(path, root), file.readlines()


def window_sql(root):
    found = []
    for path, lines in window_files(root):
        runs = len(RUNS_SQL.findall("".join(lines)))
        if runs:
            found.append((path, runs))
    return found


# A window that holds a result set reads the rows itself instead of through a headless function.
HOLDS_ROWS = re.compile(r"\bwxSQLite3ResultSet\b")


def window_row_walks(root):
    found = []
    for path, text in window_files(root):
        lines = [n for n, line in enumerate(text, 1) if HOLDS_ROWS.search(line)]
        if lines:
            found.append((path, lines))
    return found


# A catch of the database's exception; an empty one that says nothing, not even why, hides a failure.
CATCHES_BASE = re.compile(r"catch \(const wxSQLite3Exception\s*&\s*\w*\)\s*\{")
EMPTY_BODY = re.compile(r"\s*\}")


def base_catches(root):
    """Database catches in headless and in window files, and those whose body is empty and uncommented."""
    counts = {"headless": 0, "window": 0}
    silent = []
    for path in sources(root):
        name = os.path.basename(path)
        kind = "window" if name[0].isupper() else "headless"
        with open(path, encoding="utf-8", errors="replace") as file:
            text = file.read()
        for match in CATCHES_BASE.finditer(text):
            counts[kind] += 1
            if EMPTY_BODY.match(text, match.end()):
                silent.append(f"{os.path.relpath(path, root)}:{text.count(chr(10), 0, match.start()) + 1}")
    return counts, silent


# The words of a name that says money.
MONEY_WORDS = (r"amount|balance|total|sum|montant|solde|cash|cents|debit|credit|opening|limit|usage|budget|"
               r"cost|cout|fee|frais|value|valeur|dividend|dividende")
# A plain number type, alone or inside a template, followed by a name that says money.
PLAIN_NUMBER = r"(?:int64_t|long\s+long|double|float|wxLongLong)"
MONEY_NAME = re.compile(
    r"(?:\b" + PLAIN_NUMBER + r"\b(?:\s*[>,][^;(){}=]*?)?|\b" + PLAIN_NUMBER + r"\s*>+)\s*[&*]?\s*"
    r"(\w*(?i:" + MONEY_WORDS + r")\w*)\b")
# A share's quote or price per share: a figure of up to six decimals in currency units, no amount.
NOT_AN_AMOUNT = re.compile(r"(?i:quote|price|unitcost)")
# Money's own files, and the rules that take it to whole units. money_column.cpp binds and reads the
# base's columns, the one place cents are written to a row; amounts.cpp holds Money's readers and
# writer of digits beside the digit rules the file readers share with them.
MONEY_OWN_FILES = {os.path.join("store", name)
                   for name in ("money.h", "money.cpp", "whole_units.h", "money_column.cpp", "amounts.cpp")}


def plain_amount_lines(root):
    """The lines that hold an amount as a plain number, by layer (the first folder of src/)."""
    by_layer = {}
    for path in sources(root):
        relative = os.path.relpath(path, root)
        if relative in MONEY_OWN_FILES:
            continue
        with open(path, encoding="utf-8", errors="replace") as file:
            for line in file:
                code = line.split("//", 1)[0]
                found = MONEY_NAME.search(code) if code.strip() else None
                if found and not NOT_AN_AMOUNT.search(found.group(1)):
                    layer = relative.split(os.sep)[0]
                    by_layer[layer] = by_layer.get(layer, 0) + 1
    return by_layer


DATE_OWN_FILES = {os.path.join("store", "text_dates.cpp"), os.path.join("store", "civil_dates.cpp")}
CENTS_OUT = re.compile(r"(?:\.|->)\s*Cents\s*\(")
# A copy written field by field; a move's body (an owner of raw memory giving it away) is no copy.
HAND_ASSIGNMENT = re.compile(r"\boperator\s*=\s*\((?![^;{)]*&&)[^;{]*\)\s*(?:noexcept\s*)?\{")
# A member pointing to a list it may change; a parameter ends at "," or ")", no member.
BORROWED_LIST = re.compile(
    r"^\s*(?:(?:mutable|static|inline)\s+)*(?:wxArrayString|wxSortedArrayString|wxArrayInt|"
    r"std::(?:vector|map|set|deque|list|unordered_map|unordered_set|multimap)\s*<[^;()]*>)\s*\*\s*(?:const\s+)?"
    r"\w+\s*(?:[;={\[])")


def text_measures(root):
    """Each measure of a date or an amount kept as text: its name and the places (path:line)."""
    found = {"slicings at a date's offsets": [], "hand date formats": [], "date-shaped literals": [],
             ".Cents() outside Money": [], "hand-written copy assignments": [], "writable borrowed lists": []}
    for path in sources(root):
        relative = os.path.relpath(path, root)
        header = path.endswith(".h")
        with open(path, encoding="utf-8", errors="replace") as file:
            text = file.read()
        # The code without comments; the strings blanked but for the formats' check.
        without = re.sub(r"//[^\n]*|/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
        code = without_comments_and_strings(text)

        def place(offset):
            return f"{relative}:{text.count(chr(10), 0, offset) + 1}"
        if header:
            for line_number, line in enumerate(code.split("\n"), 1):
                if BORROWED_LIST.search(line):
                    found["writable borrowed lists"].append(f"{relative}:{line_number}")
        if relative not in DATE_OWN_FILES:
            found["slicings at a date's offsets"] += [place(m.start()) for m in DATE_SHAPE_SLICE.finditer(code)]
            found["hand date formats"] += [place(m.start()) for m in DATE_SHAPE_FORMAT.finditer(without)]
            found["date-shaped literals"] += [place(m.start()) for m in DATE_LITERAL.finditer(without)]
        if relative not in MONEY_OWN_FILES:
            found[".Cents() outside Money"] += [place(m.start()) for m in CENTS_OUT.finditer(code)]
        found["hand-written copy assignments"] += [place(m.start()) for m in HAND_ASSIGNMENT.finditer(code)]
    return found


# What holds a date or an amount as text, by type and by what flows into it, not by its name: a
# text (wxString, std::string) member, parameter or return value is a date's text when a date's text
# is assigned to it, returned from it, passed into it, or when it is used as one (handed to a
# reader of a date's text, sliced at a date's offsets, compared with a date's text). A date's text
# starts at a date-shaped literal ("2026-01-31", "9999-99-99"), a hand format of a date's shape, a
# slice at a date's offsets, or a function of the store that writes a date's text; it flows through
# assignments, returns and calls until nothing more is found. Amounts likewise, from Money's
# writers and readers. The store's own readers and writers of those texts are not counted.
#
# Dates: a date's text is counted only where it travels between two functions of the program with
# no boundary in between. A boundary is where text meets the date type: a function that takes text
# and gives a date (CivilDate, RowDay, wxDateTime), takes a date and gives text, or reads or writes
# the base's text, a window's shown text or a file's (its body binds, reads a row, writes or runs a
# statement, sets a control's text, asks in a message, or reads or writes a line); its own text
# parameters and return are not listed, though the text still flows through them to its callers. What is not a date is
# told by use, not by name: a cut at a date's offsets marks nothing (a month's name, a card number
# and an exercise's name "2024-2025" are cut the same way; the cuts are counted on their own), and
# a parameter handed a date's text by one caller makes no date of what other callers hand it (a
# check of digits, a label): only a reader of a date's text, or a parameter used as one, draws the
# date back into its callers. A row's stored text kept to find the same row again (malformed text
# included) is counted as any date's text: the typed way to hold it is RowDay.
TEXT_TYPE = r"(?:const\s+)?(?:wxString|std::string)\s*&?"
DATE_WRITERS = ("StoredDate", "ShownDate", "IsoToDisplayDate", "DisplayToIsoDate",
                "AddToDate", "MonthNameDateToIso")
# A reader of a date's text and the place of the text among its arguments.
DATE_READERS = {"ReadStoredDate": 0, "ReadStoredBound": 0, "StoredDateYear": 0, "StoredDateMonth": 0,
                "ParseIsoDate": 0, "IsoMonth": 0, "IsoToDisplayDate": 0, "AddToDate": 0, "IsDateInPeriod": 4,
                "IsoTextToDateTime": 0, "ReadEitherOrderDate": 0, "ReadTypedDate": 0, "DisplayToIsoDate": 0,
                "ParseDmyDate": 0, "ReadSlashDate": 0, "ReadMonthFirstDate": 0, "MonthNameDateToIso": 0}
MONEY_WRITERS = ("MoneyText", "MoneyTextOrBlank", "StoredMoneyText", "InsertDecimalSeparator")
MONEY_READERS = {"ReadMoney": 0, "ReadMoneyField": 0, "ReadShownMoney": 0, "ReadListedMoney": 0,
                 "ReadStoredMoneyText": 0, "InsertDecimalSeparator": 0}
TEXT_OWN_FILES = DATE_OWN_FILES | MONEY_OWN_FILES | {os.path.join("store", "text_dates.h"),
                                                     os.path.join("store", "civil_dates.h")}
DATE_LITERAL = re.compile(r'"\d{4}-(?:\d{2}|99)-(?:\d{2}|99)"|"-(?:00|32)"')
DATE_SHAPE_FORMAT = re.compile(r'"[^"\n]*%0?4?d-%0?2d(?:-%0?2d|-\d\d)?[^"\n]*"|%Y-%m-%d|\bFormatISODate\s*\(')
DATE_SHAPE_SLICE = re.compile(
    r"(?:\.|->)\s*Left\s*\(\s*(?:4|7|8|10)\s*\)"
    r"|(?:\.|->)\s*(?:Mid|substr|SubString)\s*\(\s*(?:0\s*,\s*(?:4|7|8|10)|5\s*,\s*2|8\s*,\s*2)\s*\)"
    r"|(?:\.|->)\s*Mid\s*\(\s*[58]\s*\)")
FUNCTION_HEAD = re.compile(
    r"(?P<type>(?:(?:static|inline|virtual|constexpr|explicit|friend)\s+)*[\w:<>,\s\*&]+?)\s+"
    r"(?P<name>~?[A-Za-z_][\w:]*)\s*\((?P<params>[^(){};]*(?:\([^(){};]*\)[^(){};]*)*)\)\s*"
    r"(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?(?P<end>[{;])")
KEYWORDS = {"if", "for", "while", "switch", "return", "catch", "sizeof", "else", "do", "new", "delete"}


def matching_brace(code, opening):
    depth = 0
    for i in range(opening, len(code)):
        if code[i] == "{":
            depth += 1
        elif code[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(code)


def split_arguments(text):
    """The top-level arguments of a call's parentheses' inside."""
    parts, depth, current = [], 0, ""
    for c in text:
        if c in "([{<" and not (c == "<" and depth == 0 and current.strip().endswith(("<", " "))):
            depth += c in "([{"
        if c in ")]}":
            depth -= 1
        if c == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += c
    if current.strip():
        parts.append(current)
    return parts


def call_arguments(code, start):
    """The arguments of the call whose "(" is at start, and where it ends."""
    depth = 0
    for i in range(start, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return split_arguments(code[start + 1:i]), i
    return [], len(code)


def text_parameters(params):
    """(index, name) of each text parameter of a parameter list."""
    found = []
    for index, param in enumerate(split_arguments(params)):
        param = param.split("=")[0].strip()
        m = re.match(r"^" + TEXT_TYPE + r"\s*(\w+)$", param)
        if m:
            found.append((index, m.group(1)))
    return found


class Function:
    def __init__(self, path, line, name, returns_text, params, body, head="", params_text=""):
        self.path, self.line, self.name = path, line, name.split("::")[-1]
        self.head, self.params_text = head, params_text
        self.returns_text, self.params, self.body = returns_text, params, body
        self.locals = set(re.findall(r"\b" + TEXT_TYPE + r"\s*(\w+)\s*[=({;]", body or ""))


def read_functions(root):
    """Every function declared or defined in src/, with its text parameters and body."""
    functions, members, files = [], [], {}
    for path in sources(root):
        relative = os.path.relpath(path, root)
        with open(path, encoding="utf-8", errors="replace") as file:
            text = file.read()
        code = without_comments_and_strings(text)
        kept = re.sub(r"//[^\n]*|/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)
        files[relative] = (code, kept)
        for m in re.finditer(r"([A-Za-z_~][\w:]*)\s*\(", code):
            name = m.group(1)
            if name.split("::")[-1] in KEYWORDS:
                continue
            depth, close = 0, None
            for i in range(m.end() - 1, min(len(code), m.end() + 2000)):
                depth += (code[i] == "(") - (code[i] == ")")
                if depth == 0:
                    close = i
                    break
            tail = re.match(r"\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?:final\s*)?([{;])", code[close + 1:close + 80]) \
                if close else None
            if not tail:
                continue
            start = max(code.rfind(c, 0, m.start()) for c in ";{}") + 1
            head = re.sub(r"^\s*(?:public|private|protected)\s*:(?!:)", "", code[start:m.start()]).strip()
            head = re.sub(r"^template\s*<[^>]*>\s*", "", head)
            if not head or re.search(r"[=()]|\breturn\b|\belse\b|\bnew\b", head) or not re.search(r"[\w&*>]$", head):
                continue
            returns_text = bool(re.search(r"\b(?:wxString|std::string)\s*&?$", head))
            body = None
            if tail.group(1) == "{":
                opening = close + 1 + tail.end() - 1
                body = kept[opening:matching_brace(code, opening) + 1]
            line = text.count("\n", 0, m.start(1)) + 1
            functions.append(Function(relative, line, name, returns_text, text_parameters(code[m.end():close]), body,
                                      head, code[m.end():close]))
        if path.endswith(".h"):
            for line_number, line in enumerate(code.split("\n"), 1):
                m = re.match(r"^\s*(?:(?:const|mutable|static|inline)\s+)*(?:wxString|std::string)\s+(\w+)\s*(?:[;={,\[])",
                             line)
                if m:
                    members.append((relative, line_number, m.group(1)))
    return functions, members, files


def ternary_results(text):
    """The two results of a conditional expression at the top level of text, or none."""
    depth, question, quote = 0, None, None
    for i, c in enumerate(text):
        if quote:
            if c == quote and text[i - 1] != "\\":
                quote = None
            continue
        if c in "\"'":
            quote = c
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0 and c == "?" and question is None:
            question = i
        elif depth == 0 and c == ":" and question is not None and text[i - 1:i + 1] != "::" \
                and text[i:i + 2] != "::":
            return [text[question + 1:i], text[i + 1:]]
    return []


class Expression:
    """What an expression's value is made of, read once: a text of the kind's shape, or the element
    it starts with (a call, a name, a member reached through "." or "->"). "a.Left(8) + \"32\"" is
    a date's text; "Format(_(\"Due %s\"), date)" holds one but is none."""
    LEAD = re.compile(r"^\s*[(*&]?\s*((?:\w+(?:::\w+)*\s*(?:\(\s*\))?\s*(?:\.|->)\s*)*)(\w+(?:::\w+)*)\s*(\()?")

    def __init__(self, text, shapes):
        self.text = text
        self.shaped = any(shape.search(text) for shape in shapes)
        self.call = self.name = self.member = None
        # "test ? a : b" is what its two results are.
        self.branches = [Expression(branch, shapes) for branch in ternary_results(text)]
        m = self.LEAD.match(text)
        if m:
            last = m.group(2).split("::")[-1]
            if m.group(3):
                self.call = last
            elif m.group(1):
                self.member = last
            else:
                self.name = last


# The date type's own files: a row's day keeps the text of a stored date that is no date.
DATE_TYPE_FILES = {os.path.join("store", "row_day.h"), os.path.join("store", "row_day.cpp")}
DATE_TYPE = re.compile(r"\b(?:CivilDate|RowDay|wxDateTime)\b")
OUTSIDE_TEXT = re.compile(
    r"(?:\.|->)\s*(?:Bind|GetAsString|GetString|Execute(?:Query|Update|Scalar)|PrepareStatement|SetValue|ChangeValue|"
    r"SetLabel|SetLabelText|SetItem|SetItemText|SetCellValue|AppendText|WriteText|Write|WriteString|AddLine|"
    r"ReadLine|GetLine)\s*\(|\bwxMessage(?:Dialog|Box)\b|\"(?:SELECT|INSERT|UPDATE|DELETE)\b")


def boundaries(functions):
    """(file stem, name) of each function where text meets the date type or leaves the program."""
    found = set()
    for function in functions:
        meets = (function.returns_text and DATE_TYPE.search(function.params_text)) or \
            (function.params and DATE_TYPE.search(function.head) and not function.returns_text)
        if meets or (function.body and OUTSIDE_TEXT.search(function.body)):
            found.add((os.path.splitext(function.path)[0], function.name))
    return found


def typed_text(root, writers, readers, shapes, boundary_types=False):
    """The members, parameters and returns of src/ that hold a kind of text, found by flow; with
    boundary_types, as dates are counted (see above)."""
    functions, members, files = read_functions(root)
    bounds = boundaries(functions) if boundary_types else set()
    own_files = TEXT_OWN_FILES
    if boundary_types:
        shapes = tuple(shape for shape in shapes if shape is not DATE_SHAPE_SLICE)
        own_files = TEXT_OWN_FILES | DATE_TYPE_FILES
    by_name = {}
    for function in functions:
        by_name.setdefault(function.name, []).append(function)
    # A name declared in one header and its source only: a call of it is known to reach it (a name
    # several classes or files declare, as Set or Bind, could be any of them).
    unique = {name for name, found in by_name.items()
              if len({os.path.splitext(f.path)[0] for f in found}) == 1}
    producers = set(writers)                                      # functions returning the text
    # A constant given a text of the kind's shape ("9999-99-99") holds the kind wherever it goes.
    constants = set()
    for path, (_, kept) in files.items():
        if path in own_files:
            continue
        for m in CONSTANT_TEXT.finditer(kept):
            if any(shape.search(m.group(2)) for shape in shapes):
                constants.add(m.group(1))
    consumers = {name: {place} for name, place in readers.items()}  # function -> argument places
    # Places handed the text by a caller, not known to use it as such: listed, not drawn back.
    received = consumers if not boundary_types else {}
    member_names = {name for _, _, name in members}
    held_members = set()

    # Each body read once: its assignments and its calls with their arguments.
    work = []
    for function in functions:
        if function.body is None or function.path in own_files:
            continue
        body = function.body
        candidates = {name for _, name in function.params} | function.locals
        assignments = []
        for m in re.finditer(r"((?:\.|->)\s*)?\b(\w+)\s*(\+?=(?!=)|\{|\()\s*([^;]*)", body):
            target, operator = m.group(2), m.group(3)
            if target in KEYWORDS:
                continue
            declared = operator != "=" and operator != "+=" and re.search(
                r"\b(?:wxString|std::string)\s*&?\s*$", body[max(0, m.start() - 30):m.start()])
            if operator in ("=", "+=") or declared:
                assignments.append((target, bool(m.group(1)), operator in ("=", "+="), Expression(m.group(4), shapes)))
        calls = []
        for m in re.finditer(r"\b(\w+)\s*\(", body):
            callee = m.group(1)
            if callee in readers or callee in by_name:
                arguments, _ = call_arguments(body, m.end() - 1)
                calls.append((callee, [Expression(argument.strip(), shapes) for argument in arguments]))
        returns = [Expression(r, shapes) for r in re.findall(r"\breturn\b([^;]*);", body)] if function.returns_text else []
        sliced = {name for name in candidates
                  if shapes and not boundary_types and re.search(r"\b" + name + r"\s*(?:" + DATE_SHAPE_SLICE.pattern + ")", body)}
        work.append((function, candidates, assignments, calls, returns, sliced, set()))

    # A member also given other texts (another record's field of the same name) holds no one kind.
    mixed_members = set()
    for _, candidates, assignments, _, _, _, _ in work:
        for target, qualified, assigned, expression in assignments:
            if assigned and target in member_names and (qualified or target not in candidates) and \
                    expression.text.strip() not in ('""', "wxString()", "{}", "std::string()") and \
                    not expression.shaped and expression.call not in writers:
                lead = expression.call or expression.name or expression.member
                if lead and lead not in member_names and expression.call is not None and expression.call not in by_name:
                    mixed_members.add(target)

    def carries(expression, names):
        if expression.branches:
            return any(carries(branch, names) for branch in expression.branches)
        return (expression.shaped or expression.call in producers or expression.name in names
                or expression.name in constants or expression.member in held_members)

    def empty(expression):
        if expression.branches:
            return all(empty(branch) for branch in expression.branches)
        return expression.text.strip() in ('""', "wxString()", "{}", "std::string()", "wxEmptyString")

    changed = True
    while changed:
        changed = False
        for function, candidates, assignments, calls, returns, sliced, names in work:
            before = (len(names), len(producers), len(held_members), sum(map(len, consumers.values())),
                      sum(map(len, received.values())))
            names |= sliced
            for target, qualified, assigned, expression in assignments:
                if not carries(expression, names):
                    continue
                if not qualified and target in candidates:
                    names.add(target)
                if assigned and target in member_names and (qualified or target not in candidates) \
                        and target not in mixed_members:
                    held_members.add(target)
            for callee, arguments in calls:
                for place in consumers.get(callee, ()):
                    if place < len(arguments):
                        argument = arguments[place].text
                        if argument in candidates:
                            names.add(argument)
                        m = re.match(r"^(?:\w+\s*(?:\.|->)\s*)+(\w+)$", argument)
                        if m and m.group(1) in member_names and callee in readers:
                            held_members.add(m.group(1))
                for other in by_name.get(callee, ()) if callee in unique else ():
                    for index, _ in other.params:
                        if index < len(arguments) and carries(arguments[index], names):
                            received.setdefault(other.name, set()).add(index)
            for index, param in function.params:
                if param in names:
                    consumers.setdefault(function.name, set()).add(index)
            # A function that gives the kind's text or an empty one (none known) gives the kind; a
            # name several classes declare (GetValue) is not known to be this one where it is called.
            if returns and function.name in unique and any(carries(r, names) for r in returns) and \
                    all(carries(r, names) or empty(r) for r in returns):
                producers.add(function.name)
            after = (len(names), len(producers), len(held_members), sum(map(len, consumers.values())),
                     sum(map(len, received.values())))
            changed |= after != before
    found = {"members": [], "parameters": [], "returns": []}
    for path, line, name in members:
        if name in held_members and path not in own_files:
            found["members"].append(f"{path}:{line} {name}")
    seen = set()
    for function in functions:
        if function.path in own_files or (os.path.splitext(function.path)[0], function.name) in bounds:
            continue
        for index, param in function.params:
            key = (function.path, function.line, param)
            held = consumers.get(function.name, set()) | received.get(function.name, set())
            if index in held and key not in seen:
                seen.add(key)
                found["parameters"].append(f"{function.path}:{function.line} {function.name}({param})")
        if function.returns_text and function.name in producers and (function.path, function.line) not in seen:
            seen.add((function.path, function.line))
            found["returns"].append(f"{function.path}:{function.line} {function.name}")
    return found


DATE_SHAPES = (DATE_LITERAL, DATE_SHAPE_FORMAT, DATE_SHAPE_SLICE)
# A named text constant and its initialiser: `const char* const kNoCutoff = "9999-99-99";`.
CONSTANT_TEXT = re.compile(r"\b(?:const\s+)?(?:char\s*\*\s*const|char|wxString|std::string)\s+(\w+)\s*(?:\[\s*\])?\s*=\s*"
                           r"(\"[^\"\n]*\")\s*;")
MONEY_SHAPES = ()


RECORD_BASE = re.compile(r"\bwxSQLite3Database\b")
NOT_READ = re.compile(r"//.*(?<!does )\bnot read\b", re.I)


def records(root):
    """The public data fields of every record (a struct or class of a header that is no window): for
    each, its count, its name, its header, and the fields among them that hold a database and those
    said "not read" in their comment."""
    windows = {name for name, _ in window_classes(root)}
    found = []
    for path in sources(root):
        if not path.endswith(".h"):
            continue
        with open(path, encoding="utf-8", errors="replace") as file:
            raw = file.read()
        code = without_comments_and_strings(raw)
        for m in re.finditer(r"\b(struct|class)\s+(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{", code):
            name = m.group(2)
            if name in windows:
                continue
            spans = record_fields(code[m.end():matching_brace(code, m.end() - 1)], m.group(1) == "struct")
            if not spans:
                continue
            bases = unread = 0
            for start, end in spans:
                start, end = start + m.end(), end + m.end()
                line_end = raw.find("\n", end)
                bases += RECORD_BASE.search(code[start:end]) is not None
                unread += NOT_READ.search(raw[start:len(raw) if line_end < 0 else line_end]) is not None
            found.append((len(spans), name, os.path.relpath(path, root), bases, unread))
    return found


def record_fields(body, public):
    """The spans of the public data members of a class's body (nested bodies skipped)."""
    access = "public" if public else "private"
    depth, statement, spans, start = 0, "", [], 0
    i = 0
    while i < len(body):
        c = body[i]
        if depth == 0:
            m = re.match(r"\s*(public|private|protected)\s*:(?!:)", body[i:])
            if m and not statement.strip():
                access = m.group(1)
                i += m.end()
                continue
        if c == "{":
            if depth == 0 and "(" in statement:
                statement = "body"
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0 and statement == "body":
                statement = ""
        elif depth == 0 and c == ";":
            if access == "public" and statement != "body" and is_data(statement):
                spans.append((start, i + 1))
            statement = ""
        elif depth == 0 and statement != "body":
            if not statement.strip():
                start = i
            statement += c
        i += 1
    return spans


def cycles_of(root, headless):
    return [c for c in strongly_connected(folder_graph(root, headless)) if len(c) > 1]


def check_cycles(root):
    """For the tests: the folders in an include cycle, of all files and of the headless files
    alone (two features using each other's headless headers), named; 1 when there is one."""
    faults = []
    for headless in (False, True):
        kind = "headless files" if headless else "all files"
        faults += [f"include cycle ({kind}): {' '.join(c)}" for c in cycles_of(root, headless)]
    for fault in faults:
        print(fault)
    if not faults:
        print(f"no folder of {root} in an include cycle")
    return 1 if faults else 0


def main(argv):
    show_graph = "--graph" in argv
    headless = "--headless" in argv
    check = "--check-cycles" in argv
    args = [a for a in argv if a not in ("--graph", "--headless", "--check-cycles")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    root = os.path.normpath(root)
    if check:
        return check_cycles(root)

    edges = folder_graph(root, headless)
    if show_graph:
        for folder in sorted(edges):
            print(f"{folder} -> {' '.join(sorted(edges[folder])) or '-'}")
    cycles = [c for c in strongly_connected(edges) if len(c) > 1]
    kind = "headless files' " if headless else ""
    print(f"folders in {kind}include cycles: {sum(len(c) for c in cycles)} of {len(edges)}")
    for component in cycles:
        print("  cycle: " + " ".join(component))

    kinds = (("through headless headers", True), ("through any header", False))
    for kind, only_headless in kinds:
        pairs = feature_cycles(root, only_headless)
        print(f"features using each other {kind}: {sum(len(c) for c in pairs)}")
        for component in pairs:
            print("  cycle: " + " ".join(component))

    libraries, checked = layer_libraries(root)
    print(f"layers as library targets: {len(libraries)}, linked alone so that a call upward or against the features' order fails: {len(checked)}")
    if libraries:
        print("  " + " ".join(libraries))

    books = os.path.join(root, "view", "books.h")
    for header, class_name in ((os.path.join(root, "app", "Accounts.h"), "Accounts"), (books, "Books")):
        if os.path.exists(header):
            methods, data = public_members(header, class_name)
            print(f"{class_name}'s public methods: {methods}, public data members: {data}")
    if os.path.exists(books):
        total = public_members(books, "Books")[1]
        for part in BOOKS_PARTS:
            methods, data = public_members(books, part)
            total += data
            print(f"  {part}'s public methods: {methods}, public data members: {data}")
        print(f"public data members of Books and of the objects it owns: {total}")

    counts = []
    for class_name, header in window_classes(root):
        data = public_members(header, class_name)[1]
        counts.append((data, class_name, os.path.relpath(header, root)))
    print(f"public data members of window classes: {sum(c[0] for c in counts)} in "
          f"{sum(1 for c in counts if c[0])} of {len(counts)} classes")
    for data, class_name, header in sorted(counts, key=lambda c: (-c[0], c[1])):
        if data:
            print(f"  {class_name} ({header}): {data}")

    long = long_functions(root)
    print(f"functions over 100 lines: {len(long)}")
    for path, line, name, lines in sorted(long, key=lambda f: -f[3]):
        print(f"  {path}:{line} {name}: {lines}")

    found = window_sql(root)
    print(f"window files running SQL: {len(found)} ({sum(n for _, n in found)} statements)")
    for path, runs in found:
        print(f"  {path}: {runs}")

    walks = window_row_walks(root)
    print(f"window files holding result sets: {len(walks)}")
    for path, lines in walks:
        print(f"  {path}: lines {', '.join(str(n) for n in lines)}")

    plain = plain_amount_lines(root)
    print(f"amount lines that are not Money: {sum(plain.values())}")
    print("  " + " ".join(f"{layer} {count}" for layer, count in sorted(plain.items(), key=lambda i: -i[1])))

    for measure, places in text_measures(root).items():
        print(f"{measure}: {len(places)}")
        for each in places:
            print(f"  {each}")
    for kind, writers, readers, shapes in (("date", DATE_WRITERS, DATE_READERS, DATE_SHAPES),
                                           ("amount", MONEY_WRITERS, MONEY_READERS, MONEY_SHAPES)):
        for measure, places in typed_text(root, writers, readers, shapes, kind == "date").items():
            print(f"{kind} text {measure}: {len(places)}")
            for each in places:
                print(f"  {each}")

    fields = records(root)
    print(f"public fields of records: {sum(f[0] for f in fields)} in {len(fields)} records")
    for count, name, header, _, _ in sorted(fields, key=lambda f: (-f[0], f[1])):
        if count > 20:
            print(f"  {name} ({header}): {count}")
    shown = [f for f in fields if os.path.basename(f[2])[0].isupper()]
    print(f"public fields of records in window headers: {sum(f[0] for f in shown)} in {len(shown)} records")
    for count, name, header, _, _ in sorted(shown, key=lambda f: (-f[0], f[1])):
        if count > 20:
            print(f"  {name} ({header}): {count}")
    for label, index in (("database handles", 3), ('fields said "not read"', 4)):
        holding = sorted((f for f in shown if f[index]), key=lambda f: (-f[index], f[1]))
        print(f"{label} in the records of window headers: {sum(f[index] for f in holding)} in {len(holding)} records")
        for each in holding:
            print(f"  {each[1]} ({each[2]}): {each[index]}")

    counts, silent = base_catches(root)
    print(f"database catches: {counts['headless']} in headless files, {counts['window']} in window files; "
          f"empty without a word why: {len(silent)}")
    for place in silent:
        print(f"  {place}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
