#!/usr/bin/env bash
# Builds the suite and runs its tests. Installs missing packages first.
#   ./test.sh                 everything
#   ./test.sh -R toolkit      only the tests whose name matches (ctest -R)
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

source tools/build-env.sh
# A tree of its own, optimised for building rather than running: nothing optimised, libraries and test code
# alike (about a quarter less compile time than the -O2 tree run.sh and the benchmarks use; the libraries alone
# take a seventh less than at -O1, and the tests run no slower).
ZYV_TEST_BUILD_DIR="${ZYV_TEST_BUILD_DIR:-build-test}"
cmake -S . -B "$ZYV_TEST_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZYV_OPT=-O0 -DZYV_TEST_OPT=-O0 >/dev/null
cmake --build "$ZYV_TEST_BUILD_DIR" -j "$ZYV_JOBS"
cd "$ZYV_TEST_BUILD_DIR"
# Two tests per job: a test spends about a quarter of its time waiting (programs it starts, the engine's
# runs, event loops), and on two cores the whole suite took a third less time with four at once than with two.
# ZYV_TEST_JOBS sets the number itself.
case "${ZYV_TEST_JOBS:-}" in
  ''|*[!0-9]*|0*) ZYV_TEST_JOBS=$((ZYV_JOBS * 2)) ;;
esac
ctest --output-on-failure -j "$ZYV_TEST_JOBS" --timeout 600 "$@"
