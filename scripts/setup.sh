#!/usr/bin/env bash
# Installs what the build needs on Debian 12, then configures and builds into ./build.
# --no-build stops after the configure step (scripts/test.sh times the build on its own).
set -euo pipefail
cd "$(dirname "$0")/.."
build=yes
[ "${1:-}" = "--no-build" ] && build=no

PACKAGES=(build-essential cmake ninja-build pkg-config
          libwxgtk3.2-dev libwxgtk-webview3.2-dev libwxsqlite3-3.2-dev libsqlite3-dev wx3.2-i18n
          libgtk-3-dev gettext locales xvfb xauth fonts-dejavu-core x11-utils
          libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev libssl-dev
          ghostscript strace poppler-utils openbox
          xdotool # the end-to-end tests press keys and click in the program as a person does
          x11-apps # xwd: the window tests read each window's own picture as a capture tool reads it
          xclip # the end-to-end tests read a message's text as a person copies it
          faketime # the end-to-end tests start the program on a day of their choosing
          lld # links the test programs several times faster than the default linker
          llvm # llvm-dwarfdump: the build reads where each copy of a function kept in two libraries was defined
          clang # builds the fuzz targets of the readers of outside text, each run briefly by the tests
          stress-ng) # stress-ng: the window tests are also run under load, to show they wait on what they check

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Missing Debian packages. Run as root:" >&2
    echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

# The French tests need this locale.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
  if [ "$(id -u)" -eq 0 ]; then
    localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
  else
    echo "Locale fr_FR.UTF-8 missing (as root: localedef -i fr_FR -f UTF-8 fr_FR.UTF-8); French tests will skip." >&2
  fi
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
# ccache, when present, makes rebuilds of other work trees cheap; the build needs none.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The fuzz targets are a few files compiled apart with clang++, where it is installed.
fuzz=()
command -v clang++ >/dev/null && fuzz=(-DRAVELUND_BUILD_FUZZ=ON)
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${fuzz[@]}"
elif [ ${#fuzz[@]} -gt 0 ] && ! grep -q '^RAVELUND_BUILD_FUZZ:BOOL=ON' build/CMakeCache.txt; then
  cmake -S . -B build "${fuzz[@]}"
fi
if [ "$build" = yes ]; then
  cmake --build build --parallel "$(nproc)"
fi
