"""The includes a C++ file writes, read from its text in every branch of its #if's (those the build's
flags leave out too), and the file each leads to when it is resolved as the compiler resolves it.
The include check (tests/include_direction.py) and the include cycles (scripts/layout-measures.py)
read them through this module.

The text is read as the preprocessor reads its directives: lines split by a backslash joined,
comments replaced by a space, "%:" read as "#". A directive is #include, #include_next or #import;
its header is written between quotes, between angle brackets, or as a macro that a #define of the
same file or a -D flag gives as one of those.
"""
import os
import re

DIRECTIVE = re.compile(r"^[ \t]*#[ \t]*(include_next|include|import)\b[ \t]*([^\n]*)$", re.M)
DEFINE = re.compile(r"^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)(?![\w(])[ \t]*([^\n]*)$", re.M)
NAMED = re.compile(r'^(?:"([^"\n]+)"|<([^>\n]+)>)')
IDENTIFIER = re.compile(r"^([A-Za-z_]\w*)\s*$")


def directives_text(text):
    """The text as the preprocessor reads its directives: lines joined at a backslash, comments
    replaced by a space, raw strings emptied, other string and character literals kept, "%:" as
    "#"."""
    text = text.replace("\\\n", "")
    pattern = r'//[^\n]*|/\*.*?\*/|R"([^()\\\s]{0,16})\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\''

    def replace(match):
        found = match.group(0)
        if found.startswith("/"):
            return " "
        if found.startswith("R"):
            return '""'
        return found
    return re.sub(pattern, replace, text, flags=re.S).replace("%:", "#")


class Include:
    """One include directive: its kind (include, include_next, import), the form of its header
    ("quote", "angle", or None when the text does not give it), the header's name as written or
    found through its macro, and the operand as written."""

    def __init__(self, kind, form, name, written):
        self.kind, self.form, self.name, self.written = kind, form, name, written


def flag_macros(flags):
    """The object-like macros the -D flags define: name -> replacement."""
    macros = {}
    for i, flag in enumerate(flags):
        value = None
        if flag == "-D" and i + 1 < len(flags):
            value = flags[i + 1]
        elif flag.startswith("-D") and len(flag) > 2:
            value = flag[2:]
        if value is not None:
            name, _, replacement = value.partition("=")
            if re.fullmatch(r"[A-Za-z_]\w*", name):
                macros.setdefault(name, []).append(replacement if "=" in value else "1")
    return macros


def includes_of(text, macros=None):
    """Every include directive of text, in every branch. A header written as a macro is looked
    up in the file's own #defines (all of them) and in macros (name -> replacements); each
    replacement that names a header gives one Include, and none gives one with form None."""
    text = directives_text(text)
    defined = {name: list(values) for name, values in (macros or {}).items()}
    for name, replacement in DEFINE.findall(text):
        defined.setdefault(name, []).append(replacement.strip())

    def named(operand, depth=0):
        match = NAMED.match(operand)
        if match:
            return [("quote", match.group(1)) if match.group(1) is not None else ("angle", match.group(2))]
        identifier = IDENTIFIER.match(operand)
        if not identifier or depth > 8 or identifier.group(1) not in defined:
            return []
        return [found for replacement in defined[identifier.group(1)] for found in named(replacement, depth + 1)]

    found = []
    for kind, operand in DIRECTIVE.findall(text):
        operand = operand.strip()
        headers = named(operand)
        if not headers:
            found.append(Include(kind, None, None, operand))
        for form, name in headers:
            found.append(Include(kind, form, name, operand))
    return found


def read_includes(path, macros=None):
    with open(path, encoding="utf-8", errors="replace") as file:
        return includes_of(file.read(), macros)


def search_folders(flags, directory, system=()):
    """The folders the compiler searches for a header written between quotes (after the
    includer's own folder) and between angle brackets, in its order: -iquote, then -I, -isystem,
    the system's own folders, -idirafter."""
    found = {"-iquote": [], "-I": [], "-isystem": [], "-idirafter": []}
    for i, flag in enumerate(flags):
        for option in ("-iquote", "-isystem", "-idirafter", "-I"):
            if flag == option and i + 1 < len(flags):
                found[option].append(flags[i + 1])
            elif flag.startswith(option) and len(flag) > len(option):
                found[option].append(flag[len(option):])
            else:
                continue
            break
    absolute = {option: [os.path.normpath(os.path.join(directory, folder)) for folder in folders]
                for option, folders in found.items()}
    angle = absolute["-I"] + absolute["-isystem"] + list(system) + absolute["-idirafter"]
    return absolute["-iquote"] + angle, angle


def resolve(include, includer, quote_folders, angle_folders):
    """The file an include leads to as the compiler finds it (not resolved through symbolic
    links), or None when none is found. A header between quotes is looked for first in the
    folder of the file that writes it."""
    if include.form is None:
        return None
    if os.path.isabs(include.name):
        return include.name if os.path.isfile(include.name) else None
    folders = angle_folders
    if include.form == "quote":
        folders = [os.path.dirname(includer)] + list(quote_folders)
    for folder in folders:
        # Joined, not normalised: "missing/../x.h" leads nowhere, and ".." after a symbolic link
        # leaves the folder the link leads to, as for the compiler.
        candidate = os.path.join(folder, include.name)
        if os.path.isfile(candidate):
            return candidate
    return None
