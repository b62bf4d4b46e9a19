#!/usr/bin/env bash
# Replaces a golden text under tests/store/data/ with the dump the last failing run wrote to
# build/tests/output/. Run after reviewing the difference; no test run writes a golden file.
# Usage: bash scripts/update-golden.sh general_upgrade|annual_base_new
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?usage: $0 <name, e.g. general_upgrade>}"
case "$name" in
  general_upgrade|annual_base_new) ;;
  *) echo "unknown golden text: $name" >&2; exit 2 ;;
esac
actual="build/tests/output/$name.txt"
[ -f "$actual" ] || { echo "$actual not found: run the test first (it writes the file when it fails)" >&2; exit 1; }
cp "$actual" "tests/store/data/$name.golden.txt"
echo "tests/store/data/$name.golden.txt updated; check git diff before committing"
