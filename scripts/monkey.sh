#!/usr/bin/env bash
# Drives every window of the program key by key and click by click for M minutes (default
# 5) from seed S (default 1), checking after every step what a user relies on; prints one line
# per window, one per failure with the shortest sequence that shows it, and last
# "windows W, steps N, failures F". Exits non-zero when F > 0.
#   scripts/monkey.sh [--minutes M] [--seed S] [--window NAME]...
# Uses the release build scripts/run.sh makes (build/release), building it when it is missing,
# and runs on Qt's offscreen platform: no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."

ARGS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes|--seed|--window)
      [ $# -ge 2 ] || { echo "$1 needs a value" >&2; exit 2; }
      ARGS+=("$1" "$2"); shift 2 ;;
    --list) ARGS+=("$1"); shift ;;
    *) echo "usage: scripts/monkey.sh [--minutes M] [--seed S] [--window NAME]..." >&2; exit 2 ;;
  esac
done

scripts/deps.sh

BUILD=build/release
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNETPROT_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$BUILD" --parallel "$(nproc)" --target netprot netprot_monkey

QT_QPA_PLATFORM=offscreen exec "$BUILD/tools/monkey/netprot_monkey" "${ARGS[@]}"
