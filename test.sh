#!/usr/bin/env bash
# Builds the suite and runs its tests. Installs missing packages first.
#   ./test.sh                 everything
#   ./test.sh -R toolkit      only the tests whose name matches (ctest -R)
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

source tools/build-env.sh
# A tree of its own, optimised for building rather than running: the libraries at -O1, the test code not at
# all (about a fifth less compile time than the -O2 tree run.sh and the benchmarks use).
ZYV_TEST_BUILD_DIR="${ZYV_TEST_BUILD_DIR:-build-test}"
cmake -S . -B "$ZYV_TEST_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZYV_OPT=-O1 -DZYV_TEST_OPT=-O0 >/dev/null
cmake --build "$ZYV_TEST_BUILD_DIR" -j "$ZYV_JOBS"
cd "$ZYV_TEST_BUILD_DIR"
ctest --output-on-failure -j "$ZYV_JOBS" --timeout 600 "$@"
