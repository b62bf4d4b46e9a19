#!/usr/bin/env python3
"""Refuses a function or object the compiler keeps one copy of (an inline function, a template, a
class's vtable: a COMDAT group, named by its symbol) defined with different bodies in two of the
libraries given: the program keeps whichever copy its link meets first, so a library may run
another's body in place of its own, a call no link check sees.

Two copies of one definition can still differ in their bytes: each unit inlines what it chooses,
and a string's or a constant's place differs from unit to unit. So the code and data of each group
are compared with each relocation resolved to what it names (a symbol's name, a string's text, a
constant's bytes), and where the code differs its home is read from the debug information: the
file and line where the function is defined (llvm-dwarfdump). Copies of one home are one
definition; copies of different homes, or data with different contents, are refused. A function
the compiler made itself (an implicit destructor) has no home, nor has any function in a build
with no debug information (Release, MinSizeRel): such copies are said and let pass. CI's build
has debug information.

Run as: layer_twin_bodies.py --dwarfdump <llvm-dwarfdump, or none> <library.a>...
"""
import argparse
import collections
import hashlib
import os
import re
import struct
import subprocess
import sys

# The DWARF attribute that ties an out-of-class definition to the declaration it defines.
DECLARATION_LINK = 'DW_AT_' + 'spec' + 'ification'

SHT_SYMTAB, SHT_RELA, SHT_NOBITS, SHT_GROUP = 2, 4, 8, 17
SHF_EXECINSTR, SHF_STRINGS = 0x4, 0x20
# x86-64 relocations relative to the place: the addend holds -4 beyond the target.
PC_RELATIVE = {2, 4, 9, 41, 42}


def archive_members(path):
    with open(path, 'rb') as handle:
        data = handle.read()
    if data[:8] != b'!<arch>\n':
        sys.exit(f'{path}: not a static library')
    at, long_names = 8, b''
    while at + 60 <= len(data):
        header = data[at:at + 60]
        name = header[:16].decode().strip()
        size = int(header[48:58].decode().strip())
        body = data[at + 60:at + 60 + size]
        if name == '//':
            long_names = body
        elif name not in ('/', '/SYM64/'):
            if name.startswith('/'):
                start = int(name[1:])
                name = long_names[start:long_names.index(b'/\n', start)].decode()
            yield name.rstrip('/'), body
        at += 60 + size + (size & 1)


def c_string(data, at):
    return data[at:data.index(b'\0', at)]


class Object:
    def __init__(self, data):
        self.data = data
        offset, = struct.unpack_from('<Q', data, 0x28)
        entry, count, names = struct.unpack_from('<HHH', data, 0x3a)
        # name, type, flags, offset, size, link, info
        self.sections = [struct.unpack_from('<IIQ8xQQII', data, offset + i * entry) for i in range(count)]
        self.names_at = self.sections[names][3] if count else 0
        self.symbols = []
        for section in self.sections:
            if section[1] == SHT_SYMTAB:
                strings = self.sections[section[5]][3]
                for k in range(section[4] // 24):
                    name, info, _, index, value = struct.unpack_from('<IBBHQ', data, section[3] + k * 24)
                    self.symbols.append((c_string(data, strings + name).decode(), info, index, value))
        self.relocations = {s[6]: i for i, s in enumerate(self.sections) if s[1] == SHT_RELA}

    def name(self, index):
        return c_string(self.data, self.names_at + self.sections[index][0]).decode()

    def content(self, index):
        section = self.sections[index]
        return b'' if section[1] == SHT_NOBITS else self.data[section[3]:section[3] + section[4]]

    def groups(self):
        """Each group's symbol, its body's digest, and its first code section's name."""
        for section in self.sections:
            if section[1] != SHT_GROUP or section[6] >= len(self.symbols):
                continue
            members = struct.unpack_from(f'<{section[4] // 4}I', self.data, section[3])[1:]
            digest = hashlib.sha1()
            code = None
            for member in members:
                kind, flags = self.sections[member][1], self.sections[member][2]
                if kind == SHT_RELA:
                    continue
                if code is None and flags & SHF_EXECINSTR:
                    code = self.name(member)
                digest.update(f'{self.name(member)}|{kind}|'.encode() + self.content(member))
                if member in self.relocations:
                    digest.update(self.resolved(self.relocations[member], set(members)).encode())
            yield self.symbols[section[6]][0], digest.hexdigest(), code

    def resolved(self, relocations, members):
        """The relocations as what they name, so that the places of one unit do not count."""
        section = self.sections[relocations]
        words = []
        for k in range(section[4] // 24):
            at, info, addend = struct.unpack_from('<QQq', self.data, section[3] + k * 24)
            name, symbol_info, index, value = self.symbols[info >> 32]
            kind = info & 0xffffffff
            if symbol_info >> 4 == 0 and 0 < index < len(self.sections):
                # A local symbol: a place in this unit, named by what lies there.
                target = self.name(index)
                if index in members:
                    what = f'{target}+{value + addend}'
                else:
                    place = value + addend + (4 if kind in PC_RELATIVE else 0)
                    content = self.content(index)
                    if not 0 <= place < len(content):
                        what = f'{target}?{place}'
                    elif self.sections[index][2] & SHF_STRINGS:
                        what = repr(c_string(content, place))
                    else:
                        what = content[place:place + 16].hex()
            else:
                what = f'{name}+{addend}'
            words.append(f'{at} {kind} {what};')
        return ''.join(words)


def dies(dwarfdump, library, names):
    """The debug entries named (by name or linkage name) of each member: member -> [attributes]."""
    found = collections.defaultdict(list)
    names = sorted(names)
    for start in range(0, len(names), 200):
        command = [dwarfdump, '--debug-info'] + [f'--name={name}' for name in names[start:start + 200]]
        output = subprocess.run(command + [library], capture_output=True, text=True, check=True).stdout
        member, entry = None, None
        for line in output.splitlines():
            if m := re.match(r'^\S*\((\S+)\):\s+file format ', line):
                member, entry = m.group(1), None
            elif re.match(r'^0x[0-9a-f]+:\s+DW_TAG_', line):
                entry = {}
                found[member].append(entry)
            elif entry is not None and (m := re.match(r'^\s+(DW_AT_\w+)\s+\((.*)\)$', line)):
                entry[m.group(1)] = m.group(2)
    return found


def homes(dwarfdump, library, symbols):
    """Where each function of symbols is defined, by member: the file and line its debug entry
    declares, or that of the entry it is a concrete copy of. None for one the compiler made itself
    (an implicit destructor) or a build with no debug information."""
    def quoted(text):
        m = re.search(r'"(.*)"\s*$', text or '')
        return m.group(1) if m else None

    def declared(entries, name):
        """The home of the entry of that linkage name, or the name of its origin."""
        origin = None
        for entry in entries:
            if quoted(entry.get('DW_AT_linkage_name')) != name:
                continue
            if 'DW_AT_decl_file' in entry and 'DW_AT_decl_line' in entry:
                return (os.path.normpath(quoted(entry['DW_AT_decl_file'])), entry['DW_AT_decl_line']), None
            origin = origin or quoted(entry.get('DW_AT_abstract_origin') or entry.get(DECLARATION_LINK))
        return None, origin

    first = dies(dwarfdump, library, symbols)
    found, origins = {}, {}
    for member, entries in first.items():
        for symbol in symbols:
            home, origin = declared(entries, symbol)
            if home:
                found[(member, symbol)] = home
            elif origin:
                origins[(member, symbol)] = origin
    if origins:
        second = dies(dwarfdump, library, set(origins.values()))
        for (member, symbol), origin in origins.items():
            home, _ = declared(second.get(member, []), origin)
            if home:
                found[(member, symbol)] = home
    return found


def function(code_section):
    """The function a code section holds: ".text.<symbol>"."""
    return code_section.split('.', 2)[2] if code_section.count('.') >= 2 else code_section


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--dwarfdump', required=True)
    parser.add_argument('libraries', nargs='+')
    args = parser.parse_args()

    # symbol -> library -> set of (digest, member, code section)
    copies = collections.defaultdict(lambda: collections.defaultdict(set))
    for library in args.libraries:
        for member, data in archive_members(library):
            if data[:4] == b'\x7fELF':
                for symbol, digest, code in Object(data).groups():
                    copies[symbol][library].add((digest, member, code))

    # Groups in two libraries whose bodies differ: their homes are read, library by library.
    differing = {}
    for symbol, libraries in copies.items():
        digests = {digest for found in libraries.values() for digest, _, _ in found}
        if len(libraries) > 1 and len(digests) > 1:
            differing[symbol] = libraries
    wanted = collections.defaultdict(set)
    for libraries in differing.values():
        for library, found in libraries.items():
            wanted[library].update(function(code) for _, _, code in found if code)
    home_of = {}
    if args.dwarfdump != 'none':
        home_of = {library: homes(args.dwarfdump, library, symbols) for library, symbols in wanted.items()}

    refused, unjudged = [], []
    for symbol in sorted(differing):
        # Each library's copies: where they were defined when they are code, their digest when data.
        bodies = collections.defaultdict(list)
        for library, found in differing[symbol].items():
            for digest, member, code in found:
                if code:
                    bodies[library].append(('code', home_of.get(library, {}).get((member, function(code)))))
                else:
                    bodies[library].append(('data', digest))
        if any(kind == 'code' and not home for copies in bodies.values() for kind, home in copies):
            unjudged.append(symbol)
            continue

        def same(a, b):
            if a[0] != b[0]:
                return False
            return a[1] == b[1]

        libraries = sorted(bodies)
        for i, first in enumerate(libraries):
            for second in libraries[i + 1:]:
                if not any(same(a, b) for a in bodies[first] for b in bodies[second]):
                    def where(library):
                        homes = sorted({f'{copy[0]}:{copy[1]}' for kind, copy in bodies[library] if kind == 'code'})
                        return ', '.join(homes) if homes else 'its data'
                    refused.append(f'{symbol}: one body in {os.path.basename(first)} ({where(first)}), '
                                   f'another in {os.path.basename(second)} ({where(second)})')
    if unjudged:
        print(f'layer_twin_bodies: not judged, copies of differing code with no place of definition in the '
              f'debug information: {" ".join(unjudged)}')
    if refused:
        print('A function or object defined with different bodies in two libraries, of which the program '
              'keeps one copy, so that one library would run the other\'s body:\n  ' + '\n  '.join(refused),
              file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
