#!/usr/bin/env bash
# Takes a screenshot of the workspace editor showing a workspace (the bundled sample unless one is
# named) on a virtual display: starts zyvtrellan under Xvfb, waits for its window to settle, grabs the
# whole screen into a PNG and ends the editor.
#   examples/screenshot.sh [output.png] [workspace.zqw]
# The build folder is the one tools/build-env.sh names (ZYV_BUILD_DIR); the editor must be built.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/build-env.sh
out="${1:-$PWD/examples/sample.png}"
workspace="${2:-$PWD/examples/sample.zqw}"
editor="$ZYV_BUILD_DIR/bin/zyvtrellan"
settle="${ZYV_SCREENSHOT_SETTLE:-20}"
[ -x "$editor" ] || { echo "no editor at $editor: build it first" >&2; exit 1; }

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# The editor opens a copy of the workspace's folder, so that its recovery files never land beside the
# original when the editor is ended.
cp -r "$(dirname "$workspace")" "$home/workspace"
workspace="$home/workspace/$(basename "$workspace")"
# A fresh home, so that the shot does not depend on the settings of whoever takes it.
HOME="$home" XDG_CONFIG_HOME="$home/.config" xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  "$0" "$1" &
  pid=$!
  sleep "$3"
  import -window root "$2"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' "$editor" "$workspace" "$out" "$settle"
echo "$out"
