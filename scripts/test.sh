#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and the address and
# undefined-behaviour sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh

BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DNETPROT_WERROR=ON \
  -DNETPROT_SANITIZE=ON >/dev/null
cmake --build "$BUILD" --parallel "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)"
