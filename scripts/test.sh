#!/usr/bin/env bash
# Builds everything and runs every test. Each window test runs on a virtual X screen (Xvfb,
# 1280x1024) of its own, taken from a pool of four servers per core and at least sixteen, so that
# they run side by side: a window test spends most of its time waiting (on its screen, on the pauses
# the toolkit's input simulator makes between keys), so that at two a core the cores stayed 60% idle
# and a 2-core machine waited on the sleepers rather than on its cores.
# Prints the times of set-up, build and tests at the end. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$SECONDS
bash scripts/setup.sh --no-build
setup_time=$((SECONDS - started))

started=$SECONDS
cmake --build build --parallel "$(nproc)"
build_time=$((SECONDS - started))

started=$SECONDS
jobs=$((4 * $(nproc)))
[ "$jobs" -lt 16 ] && jobs=16
pool=$(mktemp -d "${TMPDIR:-/tmp}/ravelund-displays.XXXXXX")
servers=()
stop_pool() {
  for server in "${servers[@]}"; do kill "$server" 2>/dev/null || true; done
  for server in "${servers[@]}"; do wait "$server" 2>/dev/null || true; done
  rm -rf "$pool"
}
trap stop_pool EXIT
# Each server names its display through a pipe once it accepts clients; a reader a server sleeps
# until then, and reads nothing if its server dies first (its end of the pipe closes).
readers=()
for ((i = 0; i < jobs; i++)); do
  mkfifo "$pool/$i.fifo"
  # No key repeat: a simulated key held past the repeat delay on a busy machine would type twice.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -r 3>"$pool/$i.fifo" 2>"$pool/$i.log" &
  servers+=($!)
  (read -r display <"$pool/$i.fifo"; echo "$display" >"$pool/$i") &
  readers+=($!)
done
ids=()
for ((i = 0; i < jobs; i++)); do
  wait "${readers[$i]}" || true
  display=$(tr -dc '0-9' <"$pool/$i" 2>/dev/null || true)
  if [ -z "$display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$pool/$i.log" >&2
    exit 1
  fi
  ids+=("{\"id\": \"d$display\", \"slots\": 1}")
done
(IFS=,; echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"displays\": [${ids[*]}]}]}") >"$pool/displays.json"

status=0
(cd build && ctest --output-on-failure --parallel "$jobs" --resource-spec-file "$pool/displays.json" "$@") || status=$?
test_time=$((SECONDS - started))

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
echo "Times: set-up $(minutes "$setup_time"), build $(minutes "$build_time"), tests $(minutes "$test_time")" \
     "(min:s, $(nproc) cores)"
exit "$status"
