#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Ravelund is a desktop program and needs a display: no DISPLAY is set." >&2
  echo "Start it from a desktop session, or under a virtual one: xvfb-run -s '-screen 0 1280x1024x24' bash scripts/run.sh" >&2
  exit 1
fi
exec ./build/src/ravelund "$@"
