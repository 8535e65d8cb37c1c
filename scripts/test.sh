#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and the address and
# undefined-behaviour sanitizers, and runs every test; then builds the release
# configuration, the program users run, with warnings as errors too and runs every test
# on it again.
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

# The optimiser of a release build follows paths the debug build does not: it warns about
# them, and its arithmetic (vector loops compiled for newer processors) must give the same
# numbers. The program, its tools, the tests and the benchmarks are built the way
# scripts/run.sh builds the program (in a build of their own) and every test runs there
# too; the benchmarks are compiled, not run.
RELEASE=build/ci-release
cmake -S . -B "$RELEASE" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DNETPROT_WERROR=ON \
  -DNETPROT_BUILD_TESTS=ON \
  -DNETPROT_BUILD_BENCH=ON >/dev/null
cmake --build "$RELEASE" --parallel "$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$RELEASE" --output-on-failure --parallel "$(nproc)"
