#!/usr/bin/env bash
# Builds the suite and starts the workspace editor, on the bundled sample workspace unless a file is
# named. Without a display it runs under a virtual one.
#   ./run.sh [workspace.zqw] [more zyvtrellan options]
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh

source tools/build-env.sh
cmake -S . -B "$ZYV_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ZYV_BUILD_DIR" -j "$ZYV_JOBS" --target zyvtrellan zyv

args=("$@")
if [ ${#args[@]} -eq 0 ] && [ -f examples/sample.zqw ]; then
  args=("$PWD/examples/sample.zqw")
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$ZYV_BUILD_DIR/bin/zyvtrellan" "${args[@]}"
fi
exec "$ZYV_BUILD_DIR/bin/zyvtrellan" "${args[@]}"
