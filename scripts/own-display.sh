#!/usr/bin/env bash
# Runs a command on a virtual X screen of its own, so that window tests run side by side without
# sharing a display, each with a program-data folder of its own.
# Under ctest with the resource file of scripts/test.sh, the screen is the pool's display that ctest
# handed to this test (CTEST_RESOURCE_GROUP_0_DISPLAYS="id:d<number>,slots:1"). Otherwise an Xvfb
# is started for this command alone, at RAVELUND_TEST_SCREEN (default 1280x1024x24); Xvfb itself
# picks a free display number (-displayfd), so that parallel starts never race for one.
# With --window-manager, openbox manages the screen, as on a person's desktop: it is started first and
# awaited until it manages windows (the one started here, not what an earlier one left on a reused screen).
# Usage: own-display.sh [--window-manager] <command> [args...]
set -uo pipefail

manage=false
if [ "${1:-}" = "--window-manager" ]; then
  manage=true
  shift
fi

# Listing the tests needs no display.
for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then
    exec "$@"
  fi
done

if $manage && ! command -v openbox >/dev/null; then
  echo "own-display: openbox is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi

here=$(cd "$(dirname "$0")" && pwd)
workdir=$(mktemp -d "${TMPDIR:-/tmp}/ravelund-display.XXXXXX") || exit 1
started=()
cleanup() {
  # The manager first, then the screen it manages.
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[$i]}" 2>/dev/null
    wait "${started[$i]}" 2>/dev/null
  done
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -m 700 "$workdir/programdata"
export RAVELUND_PROGRAMDATA="$workdir/programdata"

display=
if [ "${CTEST_RESOURCE_GROUP_COUNT:-0}" -ge 1 ]; then
  given="${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}"
  if ! [[ "$given" =~ ^id:d([0-9]+), ]]; then
    echo "own-display: no display in CTEST_RESOURCE_GROUP_0_DISPLAYS='$given'" >&2
    exit 1
  fi
  display=${BASH_REMATCH[1]}
else
  screen="${RAVELUND_TEST_SCREEN:-1280x1024x24}"
  # The server names its display through a pipe once it accepts clients: the read sleeps until then,
  # and ends empty if the server dies first (its end of the pipe closes).
  mkfifo "$workdir/display"
  # No key repeat: a simulated key held past the repeat delay on a busy machine would type twice.
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -r 3>"$workdir/display" 2>"$workdir/xvfb.log" &
  started+=($!)
  read -r display <"$workdir/display"
  display=$(tr -dc '0-9' <<<"$display")
  if [ -z "$display" ]; then
    echo "own-display: Xvfb did not start:" >&2
    cat "$workdir/xvfb.log" >&2
    exit 1
  fi
fi
export DISPLAY=":$display"

# openbox on the screen, awaited until it manages windows.
start_manager() {
  # A display of the pool keeps what the last test's openbox wrote on the root window, its check
  # window and client lists included: read as they are, they would say a manager runs before this one
  # does, and the first window shown would wait for frame extents nobody sends. They go first.
  xprop -root -remove _NET_SUPPORTING_WM_CHECK -remove _NET_CLIENT_LIST_STACKING -remove _OB_THEME \
    2>/dev/null
  openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
  started+=($!)
  manager=$!
  # This openbox names itself on the root window once it holds the screen, then its theme and client
  # lists once it has set up; windows mapped from then on are its own. The wait watches the root
  # window's properties and the manager's process, and sleeps meanwhile.
  # The interpreter ctest names (RAVELUND_PYTHON) starts at once; python3 on the path may be a
  # version manager's shim, slow to start.
  if ! "${RAVELUND_PYTHON:-python3}" "$here/await-window-manager.py" "$manager"; then
    echo "own-display: openbox's own output:" >&2
    cat "$workdir/openbox.log" >&2
    exit 1
  fi
}

stop_manager() {
  kill "$manager" 2>/dev/null
  wait "$manager" 2>/dev/null
  unset 'started[-1]'
}

if $manage; then
  start_manager
  # The first start of a window test sometimes finds a dialog's controls where the toolkit has not
  # yet laid them out, and never gets past it (a fault not yet understood, printed as it happens).
  # Such a run goes once more on a fresh manager; any other failure stands.
  "$@" 2>&1 | tee "$workdir/run.log"
  status=${PIPESTATUS[0]}
  if [ "$status" -ne 0 ] && grep -q "the first start did not go through" "$workdir/run.log"; then
    echo "own-display: a first start failed under the window manager (above); the run goes once more"
    stop_manager
    start_manager
    "$@"
    status=$?
  fi
  exit "$status"
fi
"$@"
