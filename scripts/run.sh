#!/usr/bin/env bash
# Installs what is missing, builds a release and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

BUILD=build/release
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNETPROT_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$BUILD/src/app/netprot"
fi
exec "$BUILD/src/app/netprot"
