#!/usr/bin/env bash
# Builds the suite and runs its tests. Installs missing packages first.
#   ./test.sh                 everything
#   ./test.sh -R toolkit      only the tests whose name matches (ctest -R)
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

source tools/build-env.sh
cmake -S . -B "$ZYV_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ZYV_BUILD_DIR" -j "$ZYV_JOBS"
cd "$ZYV_BUILD_DIR"
ctest --output-on-failure -j "$ZYV_JOBS" --timeout 600 "$@"
