#!/usr/bin/env bash
# The instruction count of a benchmark under callgrind, in its short form (ZYV_BENCH_QUICK=1), with the same
# arguments and environment every time, so that two trees can be compared: a change of structure should
# leave the counts within a few per cent. Counts are repeatable on a loaded machine where times are not.
#   tools/benchcount.sh BUILD_DIR NAME [OUT_DIR]
# BUILD_DIR is an optimised tree with the benchmarks built (cmake --build BUILD_DIR --target benchmarks, and
# zyvtrellan, zyv and zyvcorvix beside them); NAME is a benchmark without "bench_" (canvas_scene, wsmodel, …)
# or one of the programs' own counts below. Prints "NAME total <Ir>", and for the benchmarks that mark their
# steps (bench/callgrindzone.h) one line per step: "NAME zone <step> <Ir>" (each step's count added up over
# its rounds). The callgrind files stay in OUT_DIR (default: a temporary folder, removed).
#
# How each is counted:
#   - an in-process benchmark: the whole program, from start to exit;
#   - canvas_scene, canvas_undo, mainwindow_modes: also their marked steps alone (a second run,
#     --collect-atstart=no, ZYV_BENCH_CALLGRIND naming every step);
#   - trellan_startup: zyvtrellan -IMMEDIATE-SHUTDOWN itself, headless in test mode;
#   - trellan_open: zyvtrellan itself opening the benchmark's workspace (written by bench_trellan_open with
#     ZYV_BENCH_WRITE, 1,000 nodes), a key on the canvas answered, then it quits;
#   - run: every engine process (zyv) the benchmark starts, added up (the benchmark's own waiting left out);
#   - serverclient: the benchmark itself (the browser is in-process), not the server it starts.
set -euo pipefail
build=$(cd "$1" && pwd)
name=$2
out=${3:-}
keep=1
if [ -z "$out" ]; then
  out=$(mktemp -d)
  keep=0
fi
mkdir -p "$out"
bin=$build/bin
home=$out/home
rm -rf "$home"
mkdir -p "$home"

# The same environment for every run: nothing inherited but the path.
run_env=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_CONFIG_HOME="$home/.config" LANG=C.UTF-8 LC_ALL=C.UTF-8
  QT_QPA_PLATFORM=offscreen ZYV_BENCH_QUICK=1)
vg=(valgrind --tool=callgrind --dump-instr=no --compress-strings=no)

total_of() { # the summary of one callgrind file
  awk '/^summary:/ {print $2; exit} /^totals:/ {t=$2} END {if (t) print t}' "$1" | head -1
}

sum_files() {
  local sum=0 n
  for f in "$@"; do
    n=$(total_of "$f")
    sum=$((sum + ${n:-0}))
  done
  echo $sum
}

zones() { # zone dumps: "cmd" line names the dump trigger (CALLGRIND_DUMP_STATS_AT(name))
  local prefix=$1
  shift
  declare -A per
  for f in "$out"/zones.*; do
    [ -f "$f" ] || continue
    local trigger
    trigger=$(awk -F': ' '/^trigger:/ {print $2; exit}' "$f")
    case "$trigger" in
      "Client Request: "*) ;;
      *) continue ;;
    esac
    local zone=${trigger#Client Request: }
    per[$zone]=$(( ${per[$zone]:-0} + $(total_of "$f") ))
  done
  for zone in $(printf '%s\n' "${!per[@]}" | sort); do
    echo "$prefix zone $zone ${per[$zone]}"
  done
}

case "$name" in
  trellan_startup)
    mkdir -p "$out/records"
    "${run_env[@]}" ZYV_TEST_MODE=1 ZYV_TEST_RECORD="$out/records" "${vg[@]}" \
      --callgrind-out-file="$out/total.%p" "$bin/zyvtrellan" -IMMEDIATE-SHUTDOWN >"$out/log" 2>&1
    echo "$name total $(sum_files "$out"/total.*)"
    ;;
  trellan_open)
    "${run_env[@]}" ZYV_BENCH_WRITE="$out/large.zqw" "$bin/bench_trellan_open" 1 >"$out/bench.log" 2>&1
    printf '%s' '[{"focus": "GraphicsView_Main"}, {"key": "Escape"}, {"record": "GraphicsView_Main", "wait": 600000}, {"quit": 0}]' \
      >"$out/input.json"
    mkdir -p "$out/records"
    "${run_env[@]}" ZYV_TEST_MODE=1 ZYV_TEST_RECORD="$out/records" ZYV_TEST_INPUT="$out/input.json" "${vg[@]}" \
      --callgrind-out-file="$out/total.%p" "$bin/zyvtrellan" "$out/large.zqw" >"$out/log" 2>&1
    echo "$name total $(sum_files "$out"/total.*)"
    ;;
  run)
    "${run_env[@]}" "${vg[@]}" --trace-children=yes --callgrind-out-file="$out/total.%p" "$bin/bench_run" \
      >"$out/log" 2>&1
    engines=()
    for f in "$out"/total.*; do
      if grep -q '^cmd: .*/zyv ' "$f" || grep -q '^cmd: .*/zyv$' "$f"; then
        engines+=("$f")
      fi
    done
    echo "$name total $(sum_files "${engines[@]}") (${#engines[@]} engine runs)"
    ;;
  *)
    "${run_env[@]}" "${vg[@]}" --callgrind-out-file="$out/total.%p" "$bin/bench_$name" >"$out/log" 2>&1
    echo "$name total $(sum_files "$out"/total.*)"
    case "$name" in
      canvas_scene) steps=open,frame,select,clear,move ;;
      canvas_undo) steps=move-undo,move-redo,delete-undo,delete-redo ;;
      mainwindow_modes) steps=repaint,maxon,maxoff,starton,startoff ;;
      *) steps= ;;
    esac
    if [ -n "$steps" ]; then
      rm -rf "$home"
      mkdir -p "$home"
      "${run_env[@]}" ZYV_BENCH_CALLGRIND="$steps" "${vg[@]}" --collect-atstart=no \
        --callgrind-out-file="$out/zones.%p" "$bin/bench_$name" >"$out/zones.log" 2>&1
      zones "$name"
    fi
    ;;
esac
if [ $keep -eq 0 ]; then
  rm -rf "$out"
fi
