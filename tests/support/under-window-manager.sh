#!/usr/bin/env bash
# Runs a command with a window manager (openbox) on $DISPLAY, as on a person's desktop: the manager
# is started first and awaited until it manages windows, then stopped when the command ends.
# Usage: under-window-manager.sh <command> [args...]
set -uo pipefail

# Listing the tests needs no display.
for arg in "$@"; do
  if [ "$arg" = "--gtest_list_tests" ]; then
    exec "$@"
  fi
done

if ! command -v openbox >/dev/null; then
  echo "under-window-manager: openbox is missing (scripts/setup.sh installs it)" >&2
  exit 1
fi
log=$(mktemp "${TMPDIR:-/tmp}/ravelund-openbox.XXXXXX") || exit 1
manager=
cleanup() {
  if [ -n "$manager" ]; then
    kill "$manager" 2>/dev/null
    wait "$manager" 2>/dev/null
  fi
  rm -f "$log"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

openbox --sm-disable >"$log" 2>&1 &
manager=$!

# The manager names its check window on the root window once it manages windows.
deadline=$((SECONDS + 60))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if ! kill -0 "$manager" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
    echo "under-window-manager: openbox did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.02
done

"$@"
status=$?
exit "$status"
