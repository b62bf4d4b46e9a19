#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own, so that window tests run side by side without
# sharing a display, each with a program-data folder of its own.
# Under ctest with the resource file of scripts/test.sh, the screen is the pool's display that ctest
# handed to this test (CTEST_RESOURCE_GROUP_0_DISPLAYS="id:d<number>,slots:1"). Otherwise an Xvfb
# is started for this command alone, at RAVELUND_TEST_SCREEN (default 1280x1024x24); Xvfb itself
# picks a free display number (-displayfd), so that parallel starts never race for one.
# Usage: own-display.sh <command> [args...]
set -uo pipefail

# Listing the tests needs no display.
for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then
    exec "$@"
  fi
done

workdir=$(mktemp -d "${TMPDIR:-/tmp}/ravelund-display.XXXXXX") || exit 1
server=
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -m 700 "$workdir/programdata"
export RAVELUND_PROGRAMDATA="$workdir/programdata"

if [ "${CTEST_RESOURCE_GROUP_COUNT:-0}" -ge 1 ]; then
  given="${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}"
  if [[ "$given" =~ ^id:d([0-9]+), ]]; then
    DISPLAY=":${BASH_REMATCH[1]}" "$@"
    exit $?
  fi
  echo "own-display: no display in CTEST_RESOURCE_GROUP_0_DISPLAYS='$given'" >&2
  exit 1
fi

screen="${RAVELUND_TEST_SCREEN:-1280x1024x24}"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
server=$!

# Wait for the server to name its display, with a deadline: a slow start under load is fine,
# a server that died or never answers is an error.
deadline=$((SECONDS + 60))
display=
while [ -z "$display" ]; do
  display=$(head -n 1 "$workdir/display" 2>/dev/null | tr -dc '0-9')
  [ -n "$display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "own-display: Xvfb did not start:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
  fi
  if [ "$SECONDS" -ge "$deadline" ]; then
    echo "own-display: Xvfb gave no display within 60 s" >&2
    exit 1
  fi
  sleep 0.02
done

DISPLAY=":$display" "$@"
