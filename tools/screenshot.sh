#!/usr/bin/env bash
# Makes the README's picture: the workspace editor on the sample after a run, with the feature counts on the
# links and the Data Preview showing the features the sample's Inspector caught, so that the picture can be made
# again when the look changes. It builds the editor as run.sh does and starts it on a copy of the sample under a
# virtual display, sizes its window as a user with a large screen would, presses F5, and (in test mode, with a
# script of input) waits for the run to end and sets the zoom; once the script has played and the screen has
# settled, it grabs the window.
#   tools/screenshot.sh [output.png] [workspace.zqw]
# Default output: docs/images/editor.png. Needs ImageMagick (import) and xdotool, Debian packages of those names.
# ZYV_XVFB_DISPLAY chooses the virtual display's number (default: the first free one).
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-docs/images/editor.png}")"
workspace="$(realpath "${2:-examples/sample.zqw}")"
for tool in import xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install imagemagick xdotool" >&2; exit 1; }
done
./tools/install-deps.sh >/dev/null

source tools/build-env.sh
cmake -S . -B "$ZYV_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ZYV_BUILD_DIR" -j "$ZYV_JOBS" --target zyvtrellan zyv >/dev/null
editor="$PWD/$ZYV_BUILD_DIR/bin/zyvtrellan"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A fresh home, so that the picture does not depend on the settings of whoever makes it, and a copy of the
# workspace's folder, so that the run's output and recovery files land there and not beside the original.
mkdir -p "$work/home" "$work/records"
cp -r "$(dirname "$workspace")" "$work/workspace"
copy="$work/workspace/$(basename "$workspace")"
# After the run that F5 starts: three quarters of the full size, from the workspace's top left; the window's
# record says the script has played.
cat >"$work/input.json" <<'EOF'
[
  {"await": "translation", "timeout": 120000},
  {"focus": "ZoomLevel"},
  {"shortcut": "Ctrl+A"},
  {"type": "75"},
  {"key": "Return"},
  {"focus": "GraphicsView_Main"},
  {"record": "MainWindow"}
]
EOF
cat >"$work/answers.json" <<'EOF'
[{"match": "Translation", "answer": "Ok", "repeat": true}]
EOF
mkdir -p "$(dirname "$out")"
xvfb_server=(-a)
[ -z "${ZYV_XVFB_DISPLAY:-}" ] || xvfb_server=(-n "$ZYV_XVFB_DISPLAY")

HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" ZYV_TEST_MODE=1 ZYV_TEST_RECORD="$work/records" \
ZYV_TEST_INPUT="$work/input.json" ZYV_TEST_ANSWERS="$work/answers.json" \
xvfb-run "${xvfb_server[@]}" -s "-screen 0 1680x1050x24" bash -c '
  set -euo pipefail
  editor=$1 copy=$2 records=$3 shot=$4 width=1600 height=1000
  "$editor" "$copy" >"$records/editor.log" 2>&1 &
  pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  # The main window once it shows the workspace (its title names the file).
  window=$(timeout 120 xdotool search --sync --onlyvisible --pid "$pid" --name "$(basename "$copy")" | head -1)
  [ -n "$window" ] || { echo "The editor did not show the workspace:" >&2; cat "$records/editor.log" >&2; exit 1; }
  xdotool windowsize --sync "$window" "$width" "$height"
  xdotool windowfocus --sync "$window"
  xdotool key F5
  # Until the script has played (the window is recorded), or the editor has ended, for at most three minutes.
  played() { grep -q "\"record\":\"MainWindow\"" "$records/input.jsonl" 2>/dev/null; }
  for _ in $(seq 1800); do
    played && break
    kill -0 "$pid" 2>/dev/null || { echo "The editor ended before the picture:" >&2; cat "$records/editor.log" >&2; exit 1; }
    sleep 0.1
  done
  played || { echo "The editor did not play its script in time" >&2; exit 1; }
  if grep -q "\"error\"" "$records/input.jsonl"; then
    echo "A step of the script failed:" >&2; grep "\"error\"" "$records/input.jsonl" >&2; exit 1
  fi
  # The window is at the top left of a display without a window manager. Grabbed until two grabs in a row are
  # the same: the last repaints have reached the screen.
  previous=""
  for _ in $(seq 50); do
    import -window root -crop "${width}x${height}+0+0" +repage "$shot"
    current=$(md5sum <"$shot")
    [ "$current" = "$previous" ] && break
    previous=$current
    sleep 0.2
  done
' screenshot "$editor" "$copy" "$work/records" "$work/shot.png"
mv "$work/shot.png" "$out"
echo "$out"
