#!/usr/bin/env python3
"""Configures a project once per build type the project offers and refuses any difference in how
its layers are built beyond optimisation, debug information and NDEBUG. The checks of the layers
(the include check, the link checks, the options check at configure time) read the one configuration
built; an option given under `if(CMAKE_BUILD_TYPE ...)`, or any configure-time choice by build
type, reaches only the others. Each build statement of the layers' folder in build.ninja (sources,
flags, definitions, include folders, forced includes, precompiled headers, links and their
options), and each file generated there (unity batches, precompiled-header lists), is compared
with the build type CI builds; each difference is named by its statement, its variable and the
build type.

Run as: build_types.py --source <project> --work <folder> [--layers src] [-- <cmake options>]
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

BUILD_TYPES = ['RelWithDebInfo', 'Debug', 'Release', 'MinSizeRel', '']
# What a build type may change: optimisation, debug information, assertions.
PER_TYPE = re.compile(r'^(-O\S*|-g\S*|-DNDEBUG)$')
FLAG_VARIABLES = {'FLAGS', 'LINK_FLAGS', 'LANGUAGE_COMPILE_FLAGS'}


def label(build_type):
    return build_type or '(none)'


def configure(source, work, build_type, generator, options):
    folder = os.path.join(work, build_type or 'none')
    shutil.rmtree(folder, ignore_errors=True)
    command = ['cmake', '-S', source, '-B', folder, '-G', generator, f'-DCMAKE_BUILD_TYPE={build_type}'] + options
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f'configure of {label(build_type)} failed:\n{done.stdout}{done.stderr}')
    return folder


def statements(folder, build_type, layers):
    """The layers' build statements: output -> sorted variables, normalised."""
    found = {}
    current = None
    suffix = '_' + build_type
    with open(os.path.join(folder, 'build.ninja')) as handle:
        text = handle.read().replace('$\n', ' ')
    for line in text.splitlines():
        line = line.replace(folder, '<build>')
        if m := re.match(r'^build (.+?): (\S+)(.*)$', line):
            outputs = m.group(1).split()
            current = None
            if any(output.startswith(layers + '/') or output.startswith('<build>/' + layers + '/')
                   for output in outputs):
                rule = m.group(2)
                if rule.endswith(suffix):
                    rule = rule[:-len(suffix)]
                current = []
                found[' '.join(outputs)] = current
                current.append(('rule', rule))
                current.append(('inputs', ' '.join(sorted(m.group(3).split()))))
        elif current is not None and (m := re.match(r'^  (\w+) = ?(.*)$', line)):
            name, value = m.group(1), m.group(2)
            if name in FLAG_VARIABLES:
                value = ' '.join(token for token in value.split() if not PER_TYPE.match(token))
                if not value:
                    continue  # a build type with no flags of its own writes none
            current.append((name, value))
        elif not line.startswith('  '):
            current = None
    return {output: sorted(variables) for output, variables in found.items()}


def generated(folder, layers):
    """The files the configure generated in the layers' build folder, by path."""
    found = {}
    root = os.path.join(folder, layers)
    for directory, _, files in os.walk(root):
        for name in files:
            if name.endswith(('.cxx', '.hxx', '.cpp', '.h', '.c')):
                path = os.path.join(directory, name)
                with open(path, errors='replace') as handle:
                    found[os.path.relpath(path, folder)] = handle.read().replace(folder, '<build>')
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--source', required=True)
    parser.add_argument('--work', required=True)
    parser.add_argument('--layers', default='src')
    parser.add_argument('--generator', default='Ninja')
    parser.add_argument('options', nargs='*')
    args = parser.parse_args()

    with concurrent.futures.ThreadPoolExecutor(len(BUILD_TYPES)) as pool:
        folders = dict(zip(BUILD_TYPES, pool.map(
            lambda build_type: configure(args.source, args.work, build_type, args.generator, args.options),
            BUILD_TYPES)))
    reference = BUILD_TYPES[0]
    built = {t: statements(folders[t], t, args.layers) for t in BUILD_TYPES}
    files = {t: generated(folders[t], args.layers) for t in BUILD_TYPES}
    differences = []
    for build_type in BUILD_TYPES[1:]:
        mine, theirs = built[build_type], built[reference]
        for output in sorted(set(mine) | set(theirs)):
            if output not in theirs:
                differences.append(f'{output}: built in {label(build_type)} only')
            elif output not in mine:
                differences.append(f'{output}: not built in {label(build_type)}')
            else:
                for name, value in mine[output]:
                    if (name, value) not in theirs[output]:
                        ours = dict(theirs[output]).get(name, '')
                        added = [token for token in value.split() if token not in ours.split()]
                        lost = [token for token in ours.split() if token not in value.split()]
                        said = ' '.join(added) if added else '(less) ' + ' '.join(lost)
                        differences.append(f'{output}: {name} in {label(build_type)}: {said}')
                for name, value in theirs[output]:
                    if name not in dict(mine[output]):
                        differences.append(f'{output}: {name} not in {label(build_type)}')
        for path in sorted(set(files[build_type]) | set(files[reference])):
            if files[build_type].get(path) != files[reference].get(path):
                differences.append(f'{path}: generated otherwise in {label(build_type)}')
    if differences:
        print(f'The layers are built otherwise by build type than in {reference}, which the checks read:')
        for line in differences:
            print('  ' + line)
        return 1
    print(f'The layers are built alike in {", ".join(label(t) for t in BUILD_TYPES)}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
