#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and the address and
# undefined-behaviour sanitizers, and runs every test; then compiles the release
# configuration with warnings as errors too.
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

# The optimiser of a release build follows paths the debug build does not and warns about
# them: the program, its tools and the benchmarks are compiled (not run) the same way,
# apart from the build that scripts/run.sh keeps.
RELEASE=build/ci-release
cmake -S . -B "$RELEASE" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DNETPROT_WERROR=ON \
  -DNETPROT_BUILD_TESTS=OFF \
  -DNETPROT_BUILD_BENCH=ON >/dev/null
cmake --build "$RELEASE" --parallel "$(nproc)"
