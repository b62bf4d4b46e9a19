"""Checks that includes follow the layers app -> features -> view -> store. Every include is read
twice:
  - as the compiler reads it: the preprocessor is run with the build's own flags (from its
    compile_commands.json) on what the build compiles (a batch of the unity build in one run), then
    on any other .cpp of SOURCE, and on each header that no file of its own folder opened. Its
    include trace (-H) gives every header opened, by the path it was found at, and which file
    opened it;
  - from the text, in every branch of the #if's, those the build's flags leave out too
    (scripts/include_lines.py): each include directive of each file of SOURCE, resolved as the
    compiler resolves it with the file's flags; a header of SOURCE found is read in turn, so that a
    file reaches what its includes reach in any branch. A header found nowhere (a system header of
    another platform, in a branch for it) is left out.
A forced include of a compile command (-include, --include, -imacros, glued or not: the header
CMake makes of a target's precompiled-header list among them), found where the compiler finds it
(the command's folder, then the folders it searches), is read both ways too, and each header it reaches is held to the rule of
every folder whose files that command compiles. A header's real path (symbolic links resolved)
decides where it lies. Fails on:
  - a header of app/ reached from outside app/;
  - a header of view/ or of a feature reached from store/, of a feature from view/;
  - another feature's window (a capitalised header) reached from a feature;
  - the headless header of a feature that does not come before the includer's in ORDER (one
    feature a line, the lowest first), so that no two features use each other;
  - a header outside SOURCE that is neither a system or library header (under a folder the
    compiler searches that lies outside the project and the build) nor one of the generated
    headers named by --generated;
  - #include_next in a file of SOURCE, however it is written;
  - a name declared weak by hand in a file of SOURCE (__attribute__((weak)), [[gnu::weak]],
    #pragma weak, _Pragma("weak ..."), weakref): the program would run another library's
    definition of it, or a call of it would link to nothing, and no link check sees either;
  - an include whose header neither the directive, nor a #define of its file, nor a -D flag names;
  - a file the preprocessor cannot read through (named with the compiler's own error).
A file is held to its own folder's rule for every header it reaches, directly or through others:
a header a file before it in the same run opened first is not shown again, but it was held then to
the same folder's rule.
The includes of KNOWN (one "including file -> included file" a line, relative to SOURCE) are
accepted while the code is moved into place; a listed one that is no longer there fails too, so
that the list only shrinks.
Run as: include_direction.py --source <src> --commands <compile_commands.json> --order <file>
        --known <file> [--generated <header>]... [--expect <file>]
With --expect, the faults found must be exactly the lines of that file (a test of the check).
"""
import argparse
import bisect
import concurrent.futures
import functools
import json
import os
import re
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import include_lines  # noqa: E402

LAYERS = ("app", "view", "store")
# A line of the include trace (-H): dots for the depth, then the header opened.
TRACE_LINE = re.compile(r"^(\.+) (.+)$")
# A forced include as the compiler takes it: the short option with its header glued (all of the
# rest, "=" too) or in the next argument; the long one with it after "=" or in the next argument
# (--include-directory=x is -I).
FORCED = re.compile(r"^(?:-include|-imacros)(.+)?$|^(?:--include|--imacros)(?:=(.*))?$")
# A name declared weak by hand: a definition that gives way to another library's of the same name,
# or a reference that links to nothing, both unseen by the link checks. Read on the text without
# comments and strings (but a _Pragma's); an attribute's list is read up to the word, through
# arguments in parentheses two deep.
WEAK = re.compile(r"""
    (?P<pragma>(?:\#|%:)[ \t]*pragma[ \t]+weak\b)
  | (?P<operator>\b_Pragma[ \t]*\([ \t]*(?:L|u8|u|U)?"[ \t]*weak\b)
  | \b__attribute(?:__)?[ \t]*\([ \t]*\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*?\b(?P<attribute>(?:__)?weak(?:ref)?(?:__)?)\b
  | \[[ \t]*\[(?:[^\]]|\](?!\]))*?\b(?P<standard>(?:__)?weak(?:ref)?(?:__)?)\b
""", re.X)
# What the weak check skips or empties: a line's end, a spliced line, a comment, a raw string, a
# string, a character.
CODE_TOKEN = re.compile(
    r'\n|\\\n|//[^\n]*|/\*.*?\*/|R"([^()\\\s]{0,16})\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.S)


# The tree does not change while it is checked, and the same headers are met through thousands of
# includes: each path is resolved once.
real_path = functools.lru_cache(maxsize=None)(os.path.realpath)


def within(path, folder):
    return path == folder or path.startswith(folder.rstrip(os.sep) + os.sep)


def read_list(path):
    with open(path, encoding="utf-8") as file:
        return [line.strip() for line in file if line.strip() and not line.startswith("#")]


def unity_members(path):
    """The sources a unity file of the build includes by their absolute paths."""
    try:
        with open(path, encoding="utf-8") as file:
            return re.findall(r'^#include "([^"]+)"', file.read(), re.M)
    except OSError:
        return []


def response_files_read(arguments, directory, depth=0):
    """The arguments with each response file (@file, from the command's folder) replaced by the
    arguments it holds, as the compiler reads them."""
    result = []
    for argument in arguments:
        path = os.path.join(directory, argument[1:]) if argument.startswith("@") else None
        if path and depth < 16 and os.path.isfile(path):
            with open(path, encoding="utf-8", errors="replace") as file:
                result += response_files_read(shlex.split(file.read()), directory, depth + 1)
        else:
            result.append(argument)
    return result


def forced_apart(words):
    """(words without their forced includes, the headers they force), the options read as the
    compiler reads them."""
    kept, forced, i = [], [], 0
    while i < len(words):
        option = FORCED.match(words[i])
        if option:
            header = option.group(1) if option.group(1) is not None else option.group(2)
            if header is None and i + 1 < len(words):
                header, i = words[i + 1], i + 1
            if header is not None:
                forced.append(header)
            i += 1
            continue
        kept.append(words[i])
        i += 1
    return kept, forced


def build_flags(arguments):
    """The compile command without its source, output, dependency file and forced includes, and
    the forced includes apart (the precompiled header's list among them), in every spelling the
    compiler takes: "-include x", "-includex", "--include=x", "--include x", -imacros likewise,
    passed to the preprocessor through -Wp,... or -Xpreprocessor, or held in a response file
    (read before)."""
    flags, forced, i = [], [], 0
    while i < len(arguments):
        argument = arguments[i]
        if argument in ("-o", "-c", "-MT", "-MF", "-MQ"):
            i += 2
            continue
        if argument in ("-MD", "-MMD", "-Winvalid-pch"):
            i += 1
            continue
        if argument.startswith("-Wp,"):
            words, found = forced_apart(argument[len("-Wp,"):].split(","))
            forced += found
            if words:
                flags.append("-Wp," + ",".join(words))
            i += 1
            continue
        if argument == "-Xpreprocessor" and i + 1 < len(arguments):
            # The option, and its header after a second -Xpreprocessor when apart.
            words = [arguments[i + 1]]
            if words[0] in ("-include", "-imacros") and arguments[i + 2:i + 3] == ["-Xpreprocessor"]:
                words += arguments[i + 3:i + 4]
            _, found = forced_apart(words)
            if found:
                forced += found
                i += 2 * len(words)
                continue
        option = FORCED.match(argument)
        if option:
            header = option.group(1) if option.group(1) is not None else option.group(2)
            if header is None:
                header = arguments[i + 1] if i + 1 < len(arguments) else None
                i += 1
            if header is not None:
                forced.append(header)
            i += 1
            continue
        flags.append(argument)
        i += 1
    return flags, forced


def forced_by_compiler(arguments, directory):
    """The headers the compiler itself forces for this command, as its driver hands them to the
    compiler proper (-###, which runs nothing), or its driver's error."""
    run = subprocess.run(arguments + ["-###"], cwd=directory, capture_output=True, text=True)
    for line in run.stderr.splitlines():
        if not line.startswith(" "):
            continue
        try:
            words = shlex.split(line)
        except ValueError:
            continue
        if words and (os.path.basename(words[0]).startswith("cc1") or words[1:2] == ["-cc1"]):
            return forced_apart(words[1:])[1], None
    lines = [line for line in run.stderr.splitlines() if line.strip()]
    return None, (lines[-1] if lines else "the compiler's driver failed")


def forced_path(path, flags, directory):
    """A forced include's real path as the compiler finds it: from the command's folder, else
    along the folders it searches for a header between quotes."""
    quote, _ = search_folders(flags, directory)
    for folder in [directory] + quote:
        candidate = os.path.join(folder, path)
        if os.path.isfile(candidate):
            return os.path.realpath(candidate)
    return os.path.realpath(os.path.join(directory, path))


def build_units(commands_path, source):
    """What the build compiles from source: (path compiled, its members, (flags, directory), its
    forced includes) a unit, the members being the files of source it holds (a batch of the unity
    build holds several); and (path compiled, header, why) for each header the compiler forces
    that the flags could not be rid of."""
    with open(commands_path, encoding="utf-8") as file:
        entries = json.load(file)
    units, read = [], []
    for entry in entries:
        original = entry.get("arguments") or shlex.split(entry["command"])
        arguments = response_files_read(original, entry["directory"])
        flags, forced = build_flags(arguments)
        command = (flags, entry["directory"])
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        members = [os.path.realpath(member) for member in unity_members(path)] \
            if os.path.basename(path).startswith("unity_") else [path]
        members = [member for member in members if within(member, source)]
        if members:
            read.append((original, entry["directory"], command, forced, path, members))
    # The compiler's own list of what it forces: a spelling the flags above still hold would
    # be read as one of the file's own includes, or escape the check.
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        driven = list(pool.map(lambda unit: forced_by_compiler(unit[0], unit[1]), read))
    unread = []
    for (_, directory, command, forced, path, members), (by_compiler, failure) in zip(read, driven):
        if failure:
            unread.append((path, None, failure))
        else:
            left = list(forced)
            for header in by_compiler:
                if header in left:
                    left.remove(header)
                else:
                    unread.append((path, header, None))
                    forced.append(header)
        forced = [forced_path(header, command[0], directory) for header in forced]
        if len({os.path.relpath(member, source).split(os.sep)[0] for member in members}) > 1:
            # A header one member opened first is not shown again for the next: read apart
            # the members of a batch that mixes folders, each held to its own folder's rule.
            units += [(member, [member], command, forced) for member in members]
        else:
            units.append((path, members, command, forced))
    return units, unread


SEARCHED = {}


def search_folders(flags, directory):
    """(quote, angle): the folders the compiler searches, in its order, for a header between
    quotes (after the includer's own folder) and between angle brackets, as the compiler itself
    lists them for these flags (-v): so every spelling of a folder option counts (-I, -iquote,
    --include-directory=, -Wp,-I..., a response file's), the system's folders among them."""
    key = (tuple(flags), directory)
    if key not in SEARCHED:
        run = subprocess.run(flags[:1] + ["-x", "c++"] + flags[1:] + ["-w", "-E", "-v", "-o", os.devnull, "-"],
                             input="", cwd=directory, capture_output=True, text=True)
        quote, angle, inside = [], [], None
        for line in run.stderr.splitlines():
            if line.startswith('#include "..." search starts here'):
                inside = quote
            elif line.startswith("#include <...> search starts here"):
                inside = angle
            elif line.startswith("End of search list"):
                inside = None
            elif inside is not None and line.startswith(" "):
                # A framework folder (macOS) is marked; no other line is indented.
                folder = line.strip().removesuffix(" (framework directory)")
                inside.append(os.path.normpath(os.path.join(directory, folder)))
        SEARCHED[key] = (quote + angle, angle)
    return SEARCHED[key]


def weak_declarations(path):
    """(line, spelling) of each name declared weak by hand in the file."""
    with open(path, encoding="utf-8", errors="replace") as file:
        text = file.read()
    # The code alone, and where each of its lines starts.
    code, breaks, position, length = [], [], 0, 0
    for match in CODE_TOKEN.finditer(text):
        code.append(text[position:match.start()])
        length += len(code[-1])
        found = match.group(0)
        if found.startswith(("//", "/*")):
            kept = " "
        elif found.startswith(("R", "'")) or (found.startswith('"') and not re.search(
                r'\b_Pragma[ \t]*\([ \t]*(?:L|u8|u|U)?$', "".join(code[-2:]))):
            kept = '""'
        else:
            kept = found.replace("\\\n", "")
        code.append(kept)
        length += len(kept)
        breaks += [length] * found.count("\n")
        position = match.end()
    code.append(text[position:])
    found = []
    for match in WEAK.finditer("".join(code)):
        if match.group("pragma"):
            spelling = "#pragma weak"
        elif match.group("operator"):
            spelling = '_Pragma("weak ...")'
        elif match.group("attribute"):
            spelling = f"__attribute__(({match.group('attribute')}))"
        else:
            spelling = f"[[gnu::{match.group('standard')}]]"
        found.append((1 + bisect.bisect_right(breaks, match.start()), spelling))
    return found


def uses_include_next(path):
    return any(include.kind == "include_next" for include in include_lines.read_includes(path))


def trace(path, command):
    """The headers the compiler opens for path: (depth, path as found) a header, or the failure."""
    flags, directory = command
    # -M: the preprocessor alone, all of it (directives-only preprocessing skips a directive
    # written with a digraph); -H: every header opened, indented by depth.
    run = subprocess.run(flags[:1] + ["-x", "c++"] + flags[1:] + ["-w", "-M", "-MF", os.devnull, "-H", path],
                         cwd=directory, capture_output=True, text=True)
    headers, errors = [], []
    for line in run.stderr.splitlines():
        match = TRACE_LINE.match(line)
        if match:
            headers.append((len(match.group(1)), match.group(2)))
        elif re.search(r"(?:^|: )(?:fatal )?error: ", line):
            errors.append(line)
    if run.returncode != 0:
        # The compiler's own words: a header opened whose path holds "error" is not one.
        lines = [line for line in run.stderr.splitlines() if line.strip() and not TRACE_LINE.match(line)]
        return headers, (errors[0] if errors else lines[-1] if lines else "the preprocessor failed")
    return headers, None


class Rules:
    def __init__(self, order):
        self.order = order
        self.features = set(order)

    def against(self, source_folder, header):
        """Why a file of source_folder may not reach header (relative to SOURCE), or None."""
        parts = header.split("/")
        if len(parts) < 2 or (parts[0] not in LAYERS and parts[0] not in self.features):
            return "lies in no layer's folder"
        folder, name = parts[0], parts[-1]
        if folder == source_folder:
            return None
        if folder == "app" or source_folder == "store" \
                or (source_folder == "view" and folder in self.features) \
                or (source_folder in self.features and folder in self.features and name[:1].isupper()):
            return "includes against the layers"
        if source_folder in self.features and folder in self.features \
                and self.order.index(folder) >= self.order.index(source_folder):
            return f"{folder}/ does not come before {source_folder}/ in the features' order"
        return None


def check(args):
    source = real_path(args.source)
    project = os.path.dirname(source)
    order = read_list(args.order)
    known = read_list(args.known)
    generated = {real_path(path) for path in args.generated}
    faults = []
    for folder in sorted(os.listdir(source)):
        if os.path.isdir(os.path.join(source, folder)) and folder not in LAYERS and folder not in order:
            faults.append(f"{folder}/: missing from the features' order")
    rules = Rules(order)

    files = []
    for folder, _, names in os.walk(source):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith((".cpp", ".h")) and not os.path.islink(path):
                files.append(path)
    files.sort()
    if not files:
        sys.exit(f"No source found in {source}")
    units, unread = build_units(args.commands, source)
    if not units:
        sys.exit(f"No compile command for {source} in {args.commands}")

    @functools.lru_cache(maxsize=None)
    def folder_of(path):
        return os.path.relpath(path, source).split(os.sep)[0]

    # A file the build does not compile (a header, a file left out) is read with the flags of its
    # folder's files of the same side, else of its folder, else of any.
    by_folder = {}
    for _, members, command, _ in units:
        for member in members:
            by_folder.setdefault((folder_of(member), os.path.basename(member)[:1].isupper()), command)
            by_folder.setdefault((folder_of(member), None), command)

    def command_of(path):
        return by_folder.get((folder_of(path), os.path.basename(path)[:1].isupper())) \
            or by_folder.get((folder_of(path), None)) or units[0][2]


    @functools.lru_cache(maxsize=None)
    def outside_folders(flags, directory):
        """The project's and build's folders, and the other folders the compiler searches."""
        quote, _ = search_folders(list(flags), directory)
        ours = (project, real_path(directory))
        folders = [real_path(folder) for folder in quote]
        return ours, [folder for folder in folders if not any(within(folder, root) for root in ours)]

    def is_library(path, command):
        """Under a folder the compiler searches that is neither in the project nor in the build."""
        flags, directory = command
        ours, folders = outside_folders(tuple(flags), directory)
        return not any(within(path, root) for root in ours) and any(within(path, folder) for folder in folders)

    @functools.lru_cache(maxsize=None)
    def name(path):
        relative = os.path.relpath(path, source)
        return relative if not relative.startswith("..") else os.path.relpath(path, project)

    def named_paths(text):
        """A message of the compiler with the paths of the project written as the check names them."""
        return text.replace(source + os.sep, "").replace(project + os.sep, "")

    for path, header, failure in unread:
        if failure:
            faults.append(f"{name(path)}: its compiler cannot say which headers it forces: {named_paths(failure)}")
        else:
            faults.append(f"{name(path)}: forces {named_paths(header)} in a spelling the check cannot take out of "
                          "its flags (write -include <header>)")
    for path in files + sorted(generated):
        if os.path.exists(path) and uses_include_next(path):
            faults.append(f"{name(path)}: uses #include_next, which hides which header it reaches")
    for path in files:
        for line, spelling in weak_declarations(path):
            faults.append(f"{name(path)}:{line}: declares a name weak by hand ({spelling}), so that another "
                          "library's definition may run in its place unseen")

    found, listed_faults = set(), {}

    def hold(own_folder, own_name, includer, real, opened, command):
        """Holds the header at real, opened as opened by includer, to includer's folder's rule and
        then to the rule of the folder the reading started from (own_folder, named own_name)."""
        if real in generated:
            return
        note = "" if os.path.normpath(opened).endswith(name(real)) else f" (as {name(opened)})"
        if not within(real, source):
            if not is_library(real, command):
                listed_faults.setdefault(f"{name(includer)} -> {name(real)}", (note, (
                    f"lies outside {os.path.basename(source)}/ and is neither a system header "
                    "nor an allowed generated one")))
            return
        header = name(real)
        reason = rules.against(folder_of(includer), header) if within(includer, source) else None
        key = f"{name(includer)} -> {header}"
        if reason is None:
            reason = rules.against(own_folder, header)
            key = f"{own_name} -> {header}"
            if reason is not None and name(includer) != own_name:
                note += f" (through {name(includer)})"
        if reason is None:
            return
        if reason == "includes against the layers":
            found.add(key)
        listed_faults.setdefault(key, (note, reason))

    # --- The compiler's reading.
    def preprocess(units):
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            return list(pool.map(lambda unit: trace(unit[0], unit[2]), units))

    # A forced include reaches every file its command compiles: it is read once, for the folders
    # of all of them.
    forced = {}
    for _, members, command, includes in units:
        for path in includes:
            forced.setdefault(path, (command, set()))[1].update(folder_of(member) for member in members)

    built = {member for _, members, _, _ in units for member in members}
    units += [(path, [path], command_of(path), []) for path in files if path.endswith(".cpp") and path not in built]
    traces = preprocess(units)
    # A file reaches every header its includes reach, directly or not, even one a file before it in
    # the same unit opened first. So a header opened by a file of its own folder is held through
    # that file; only the others are preprocessed on their own.
    held = set()
    for (_, members, _, _), (headers, _) in zip(units, traces):
        folders = {folder_of(member) for member in members}
        held.update(real_path(opened) for _, opened in headers
                    if folder_of(real_path(opened)) in folders)
    alone = [(path, [path], command_of(path), []) for path in files if path.endswith(".h") and path not in held]
    units += alone
    traces += preprocess(alone)

    for (path, members, command, _), (headers, failure) in zip(units, traces):
        if failure:
            faults.append(f"{name(path)}: {named_paths(failure)}")
        stack, own = [path], path
        for depth, opened in headers:
            del stack[depth:]
            real = real_path(opened if os.path.isabs(opened) else os.path.join(command[1], opened))
            if depth == 1 and real in members:
                own = real
            includer = real_path(stack[-1])
            stack.append(opened)
            if real not in members:
                hold(folder_of(own), name(own), includer, real, opened, command)

    forced_units = sorted(forced.items())
    forced_traces = preprocess([(path, [path], command) for path, (command, _) in forced_units])
    for (path, (command, folders)), (headers, failure) in zip(forced_units, forced_traces):
        if failure:
            faults.append(f"{name(path)}: {named_paths(failure)}")
        stack = [path]
        for depth, opened in headers:
            del stack[depth:]
            real = real_path(opened if os.path.isabs(opened) else os.path.join(command[1], opened))
            includer = real_path(stack[-1])
            stack.append(opened)
            for folder in sorted(folders):
                hold(folder, f"{folder}/*", includer, real, opened, command)

    # --- The text's reading, in every branch.
    scanned = {}

    def includes_of(path, command):
        """(real path, path as found) of each header the file's includes lead to; an include
        whose header the text does not name is a fault of the file's own."""
        key = (path, tuple(command[0]), command[1])
        if key not in scanned:
            quote, angle = search_folders(command[0], command[1])
            leads = []
            for include in include_lines.read_includes(path, include_lines.flag_macros(command[0])):
                if include.form is None:
                    if within(path, source):
                        listed_faults.setdefault(name(path), ("", (
                            f"includes {include.written}, a header that neither its text nor its flags name")))
                    continue
                opened = include_lines.resolve(include, path, quote, angle)
                if opened is not None:
                    leads.append((real_path(opened), opened))
            scanned[key] = leads
        return scanned[key]

    def read_text(own_folder, own_name, start, command):
        seen, pending = {start}, [start]
        while pending:
            includer = pending.pop()
            for real, opened in includes_of(includer, command):
                hold(own_folder, own_name, includer, real, opened, command)
                if within(real, source) and real not in seen:
                    seen.add(real)
                    pending.append(real)

    commands = {member: command for _, members, command, _ in units for member in members}
    for path in files:
        read_text(folder_of(path), name(path), path, commands.get(path) or command_of(path))
    for path, (command, folders) in forced_units:
        for folder in sorted(folders):
            read_text(folder, f"{folder}/*", path, command)

    for key, (note, reason) in sorted(listed_faults.items()):
        if key in found and key in known:
            continue
        faults.append(f"{key}{note}: {reason}")
    for key in known:
        if key not in found:
            faults.append(f"{key}: listed in {os.path.basename(args.known)} but no longer there (remove the line)")
    runs = len(units) + len(forced_units)
    return faults, f"{len(files)} files in {runs} preprocessor runs and read in every branch", len(known)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--commands", required=True)
    parser.add_argument("--order", required=True)
    parser.add_argument("--known", required=True)
    parser.add_argument("--generated", action="append", default=[])
    parser.add_argument("--expect")
    args = parser.parse_args()
    faults, files, known = check(args)
    if args.expect:
        expected = read_list(args.expect)
        missing = [fault for fault in expected if fault not in faults]
        unexpected = [fault for fault in faults if fault not in expected]
        for fault in faults:
            print(f"found: {fault}")
        if missing or unexpected:
            print("\n".join(["Not found:"] + missing + ["Found but not expected:"] + unexpected))
            return 1
        print(f"Each of the {len(expected)} planted faults found, and no other")
        return 0
    if faults:
        print("Includes against the direction app -> features -> view -> store:\n  " + "\n  ".join(faults))
        return 1
    print(f"Include direction checked in {args.source}: {files}, {known} known includes against it left")
    return 0


if __name__ == "__main__":
    sys.exit(main())
