#!/usr/bin/env bash
# Runs the whole suite several times in a row beside a load on every core it uses (stress-ng), as
# on a busy CI machine: a test that holds the program to a time, or waits a fixed time, fails here.
#   --runs N     runs in a row (3); stops at the first that fails
#   --cpus LIST  the cores to use, as taskset takes them (for example 6,7): the tests, their
#                displays and the load all run there; every core by default
# Other arguments go to ctest (for example -L headless). Builds first, without the load.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=3
cpus=""
ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    *) ctest_args+=("$1"); shift ;;
  esac
done
if ! command -v stress-ng >/dev/null; then
  echo "stress-ng is missing (as root: apt-get install -y stress-ng)" >&2
  exit 1
fi

pinned=()
[ -n "$cpus" ] && pinned=(taskset -c "$cpus")
# nproc counts the cores the affinity allows: the load takes one worker per core the tests use.
cores=$("${pinned[@]}" nproc)

bash scripts/setup.sh --no-build
"${pinned[@]}" cmake --build build --parallel "$cores"

load=""
stop_load() {
  if [ -n "$load" ]; then
    kill "$load" 2>/dev/null || true
    wait "$load" 2>/dev/null || true
    load=""
  fi
}
trap stop_load EXIT

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
for ((run = 1; run <= runs; run++)); do
  "${pinned[@]}" stress-ng --cpu "$cores" --quiet &
  load=$!
  started=$SECONDS
  status=0
  "${pinned[@]}" bash scripts/test.sh "${ctest_args[@]}" || status=$?
  stop_load
  echo "Run $run of $runs beside stress-ng --cpu $cores${cpus:+ on cores $cpus}:" \
       "$([ "$status" -eq 0 ] && echo passed || echo FAILED) in $(minutes $((SECONDS - started))) (min:s)"
  [ "$status" -eq 0 ] || exit "$status"
done
