#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs the headless
# tests and the window tests there (each window test on a screen of its own). Slow: not part of CI.
# Arguments go to ctest, e.g. -R 'Amounts' or -L headless. RAVELUND_JOBS sets how many compilers
# and tests run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --no-build
jobs="${RAVELUND_JOBS:-$(nproc)}"

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DRAVELUND_BUILD_BENCH=OFF
fi
cmake --build build-asan --parallel "$jobs" --target ravelund_tests ravelund_window_tests ravelund

# GTK and fontconfig keep caches for the life of the process: leaks are not reported, every other
# fault stops the test with a report.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
ctest --output-on-failure --parallel "$jobs" "$@"
