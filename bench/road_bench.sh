#!/usr/bin/env bash
# Road benchmark: what the launcher costs on the way to a shown login page, next to a bare
# WebKit view (bench/bare_view) loading the same page in the same run. Numbers are reported,
# never asserted; the exit status only says whether the benchmark itself could run.
#
# Usage: bench/road_bench.sh [--runs N] [--idle SECONDS] [--settle SECONDS] [--bare-only] [BUILD]
#   BUILD        an already built folder (default build/); nothing is built here. It must hold
#                src/gamelogin (built by scripts/build, so its login host is the simulator's),
#                bench/bare_view/bare_view and tools/operator-sim/operator-sim; with
#                tests/gamelogin_test_no_flash there too, the launcher is also measured with
#                its Flash player switched off (the same profile otherwise).
#   --runs N     measured runs of each program, alternating (default 5; the median is shown)
#   --idle S     length of the idle CPU window with the page shown (default 30, so that
#                one tick of a 10 ms clock does not decide the comparison)
#   --settle S   least wait between "page loaded" and the idle window (default 2); then it
#                waits on (at most 30 s) until the tree used under 5 % of a core for a second
#   --bare-only  measure the bare view alone (while the launcher cannot show its page yet)
#   ROAD_KEEP=1  keep the work folder (per-run logs and outputs) and print its path
#
# Per run, each program starts with private HOME, TMPDIR and XDG folders on a private Xvfb
# display against the operator simulator on 127.0.0.1:18417/18418, in a network namespace of
# the benchmark's own with only a loopback device where one can be made:
#   launcher   a copy named quorixlogin (the program's own name would ask the development-build
#              question) started with "noupdate=1"; loaded = its log line "timer check stop"
#   no flash   the same with the test program whose profile turns the Flash player off: the
#              login page has no movie, so the difference is what the emulator's page script
#              costs a page without Flash
#   bare view  bare_view http://127.0.0.1:18417/ravn/login/index.php; loaded = its line
#              "bare_view load finished"
# Measured:
#   load       from just before the start to the arrival of the "loaded" line, seen by reading
#              the file every 2 ms (same watcher for both programs)
#   memory     the highest VmHWM of every process in the program's tree (the program and all
#              descendants: web and network processes), polled over the whole load run and its
#              settling; "own" is the program's process, "all" the sum over the tree
#   idle CPU   utime+stime of the whole tree before and after the idle window, in % of one core,
#              in runs of their own after the load runs
# One untimed warm-up run of each program comes first, so both find the libraries in the
# page cache. The load runs follow each other closely and the idle windows come in runs of
# their own afterwards: with a 30 s window after every run, each program would start again
# only after more than a minute, and on virtual machines such a start pays for its own pages
# gone cold (this one's kernel pages out what lay untouched for a minute), which the warm-up
# is there to keep out of the figures.
set -euo pipefail
# A network of its own (where namespaces can be made): a simulator that another run or a
# forgotten demo holds on the shared loopback neither answers this run nor keeps it waiting.
# shellcheck source=tests/e2e/lib/private_network.sh
source "$(dirname "$0")/../tests/e2e/lib/private_network.sh"

runs=5
idle_seconds=30
settle_seconds=2
bare_only=0
while (($#)); do
  case "$1" in
  --runs) runs=$2; shift 2 ;;
  --idle) idle_seconds=$2; shift 2 ;;
  --settle) settle_seconds=$2; shift 2 ;;
  --bare-only) bare_only=1; shift ;;
  -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
  -*) echo "road_bench: unknown option $1" >&2; exit 2 ;;
  *) break ;;
  esac
done
build=$(cd "${1:-build}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)

launcher_bin="$build/src/gamelogin"
plain_bin="$build/tests/gamelogin_test_no_flash"
bare_bin="$build/bench/bare_view/bare_view"
launcher_line="timer check stop"
bare_line="bare_view load finished"
load_limit_seconds=60
clock_ticks=$(getconf CLK_TCK)

for file in "$bare_bin" "$build/tools/operator-sim/operator-sim" $( ((bare_only)) || echo "$launcher_bin"); do
  [ -x "$file" ] || { echo "road_bench: $file is missing; build first (scripts/build $build)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/road-bench.XXXXXX)
xvfb_pid=""
on_exit() {
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; } || true
  if [ -n "${ROAD_KEEP:-}" ]; then echo "work folder kept: $work"; else rm -rf "$work"; fi
}
trap on_exit EXIT
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY no_proxy NO_PROXY

# A sleep without a fork, so that the watcher's own start-up costs do not blur a 2 ms poll.
exec {nap_fd}<> <(:)
nap() { read -r -t "$1" -u "$nap_fd" _ || true; }
now_us() { now=${EPOCHREALTIME/[.,]/}; }

# ---- display and simulator ---------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; nap 0.1; done
[ -s "$work/display" ] || { echo "road_bench: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

export GAMELOGIN_BUILD_DIR="$build"
# shellcheck source=tests/e2e/lib/sim.sh
TMPDIR="$work" source "$source_dir/tests/e2e/lib/sim.sh"
# shellcheck disable=SC2119 # the simulator's defaults, no flags
TMPDIR="$work" sim_start

mkdir -p "$work/bin"
cp "$launcher_bin" "$work/bin/quorixlogin" 2>/dev/null || true
with_plain=0
if ((!bare_only)) && [ -x "$plain_bin" ]; then
  mkdir -p "$work/bin-noflash"
  cp "$plain_bin" "$work/bin-noflash/quorixlogin"
  with_plain=1
fi

# ---- process tree sampling ---------------------------------------------------------------
declare -A hwm_kb comm_of
tree_pids=()

# tree_of PID: fills tree_pids with PID and all its descendants alive now.
tree_of() {
  local -A children=()
  local pid ppid name
  while read -r pid ppid name; do
    children[$ppid]+=" $pid"
    comm_of[$pid]=$name
  done < <(ps -e -o pid=,ppid=,comm=)
  tree_pids=()
  local queue=("$1")
  while ((${#queue[@]})); do
    pid=${queue[0]}
    queue=("${queue[@]:1}")
    [ -d "/proc/$pid" ] || continue
    tree_pids+=("$pid")
    # shellcheck disable=SC2206
    queue+=(${children[$pid]:-})
  done
}

# sample_memory ROOT: records the high-water mark of every process of the tree.
sample_memory() {
  local pid key value _unit
  tree_of "$1"
  for pid in "${tree_pids[@]}"; do
    while read -r key value _unit; do
      if [ "$key" = "VmHWM:" ]; then
        ((value > ${hwm_kb[$pid]:-0})) && hwm_kb[$pid]=$value
        break
      fi
    done 2>/dev/null <"/proc/$pid/status" || true
  done
}

# cpu_ticks_of PID: utime+stime of one process in clock ticks, in the variable ticks.
cpu_ticks_of() {
  local stat fields
  ticks=0
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  read -r -a fields <<<"${stat##*) }"
  ticks=$((fields[11] + fields[12]))
}

# ---- the watcher -------------------------------------------------------------------------
# watch_for FILE TEXT ROOT: waits until FILE holds TEXT, sampling memory every ~100 ms; sets
# arrived_us (0 when the program ended or the limit passed first).
watch_for() {
  local file=$1 text=$2 root=$3 fd="" buffer="" line polls=0
  local deadline_us=$((start_us + load_limit_seconds * 1000000))
  arrived_us=0
  while true; do
    if [ -z "$fd" ] && [ -f "$file" ]; then exec {fd}<"$file"; fi
    if [ -n "$fd" ]; then
      while IFS= read -r -u "$fd" line; do
        buffer+=$line
        if [[ $buffer == *"$text"* ]]; then break 2; fi
        buffer=""
      done
      buffer+=$line
      if [[ $buffer == *"$text"* ]]; then break; fi
    fi
    now_us
    ((now < deadline_us)) || break
    kill -0 "$root" 2>/dev/null || break
    if ((polls++ % 50 == 0)); then sample_memory "$root"; fi
    nap 0.002
  done
  if [[ $buffer == *"$text"* ]]; then
    now_us
    arrived_us=$now
  fi
  [ -z "$fd" ] || exec {fd}<&-
}

# stop_tree ROOT: ends the program and waits until every process of its tree is gone, so the
# next run starts on a quiet machine.
stop_tree() {
  local root=$1 pid
  tree_of "$root"
  local members=("${tree_pids[@]}")
  kill -TERM "$root" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$root" 2>/dev/null || break; nap 0.1; done
  kill -KILL "$root" 2>/dev/null || true
  wait "$root" 2>/dev/null || true
  for pid in "${members[@]}"; do
    for _ in $(seq 30); do [ -d "/proc/$pid" ] || break; nap 0.1; done
    [ ! -d "/proc/$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  done
}

# tree_ticks ROOT: utime+stime of the whole tree now, in the variable tree_total.
tree_ticks() {
  local pid
  tree_total=0
  tree_of "$1"
  for pid in "${tree_pids[@]}"; do
    cpu_ticks_of "$pid"
    tree_total=$((tree_total + ticks))
  done
}

# settle ROOT: waits --settle seconds, then on until one second passes with the tree below
# 5 % of a core (at most 30 s). A shown page keeps the web process busy for a while after the
# load finished (software rasterising on llvmpipe under Xvfb), which is start-up, not idling.
# Sets settled_ms, the time from the loaded line to the start of the idle window.
settle() {
  local root=$1 previous
  local until=$((SECONDS + settle_seconds)) limit=$((SECONDS + 30))
  while ((SECONDS < until)); do sample_memory "$root"; nap 0.25; done
  tree_ticks "$root"
  previous=$tree_total
  while ((SECONDS < limit)); do
    sample_memory "$root"
    nap 1
    tree_ticks "$root"
    (((tree_total - previous) * 100 < 5 * clock_ticks)) && break
    previous=$tree_total
  done
  now_us
  settled_ms=$(((now - arrived_us) / 1000))
}

# ---- one run -----------------------------------------------------------------------------
# run_one KIND INDEX PHASE: KIND is launcher, noflash or bare. PHASE load appends "load_ms own_kb all_kb
# procs" to $work/KIND.results ("-" for a load that never arrived); PHASE idle waits for the
# page and appends the idle window's "idle_pct" to $work/KIND.idle.
run_one() {
  local kind=$1 index=$2 phase=$3
  local dir="$work/$kind-$phase-$index"
  mkdir -p "$dir/home/.config" "$dir/home/.cache" "$dir/home/.local/share" "$dir/tmp"
  hwm_kb=()
  local program watch_file watch_text
  if [ "$kind" = launcher ] || [ "$kind" = noflash ]; then
    program=("$work/bin/quorixlogin" "noupdate=1")
    [ "$kind" = launcher ] || program=("$work/bin-noflash/quorixlogin" "noupdate=1")
    watch_file="$dir/tmp/gamelogin-$(id -u)/aa_updateself_4417zur_log.txt"
    watch_text=$launcher_line
  else
    program=("$bare_bin" "$SIM_LOGIN_URL")
    watch_file="$dir/output.txt"
    watch_text=$bare_line
  fi
  now_us
  start_us=$now
  (
    export HOME="$dir/home" TMPDIR="$dir/tmp"
    export XDG_CONFIG_HOME="$dir/home/.config" XDG_CACHE_HOME="$dir/home/.cache" XDG_DATA_HOME="$dir/home/.local/share"
    cd "$dir"
    exec "${program[@]}" >"$dir/output.txt" 2>&1
  ) &
  local root=$!
  watch_for "$watch_file" "$watch_text" "$root"

  local load_ms="-" idle_pct="-" idle_detail="" settled_ms="-"
  if ((arrived_us)); then
    load_ms=$(((arrived_us - start_us + 500) / 1000))
    settle "$root"
  fi
  if ((arrived_us)) && [ "$phase" = idle ]; then
    local -A before=()
    local pid total=0
    tree_of "$root"
    for pid in "${tree_pids[@]}"; do cpu_ticks_of "$pid"; before[$pid]=$ticks; done
    now_us
    local idle_start_us=$now idle_end_us=$((now + idle_seconds * 1000000))
    while ((now < idle_end_us)); do sample_memory "$root"; nap 0.5; now_us; done
    tree_of "$root"
    for pid in "${tree_pids[@]}"; do
      cpu_ticks_of "$pid"
      total=$((total + ticks - ${before[$pid]:-0}))
      idle_detail+=" ${comm_of[$pid]:-?}:$((ticks - ${before[$pid]:-0}))"
    done
    now_us
    # Ticks over the window's real length, in hundredths of a per cent of one core.
    idle_pct=$(awk -v t="$total" -v hz="$clock_ticks" -v us="$((now - idle_start_us))" \
      'BEGIN { printf "%.2f", t / hz / (us / 1e6) * 100 }')
  fi
  sample_memory "$root"
  local own_kb=${hwm_kb[$root]:-0} all_kb=0 procs=() names
  for pid in "${!hwm_kb[@]}"; do
    all_kb=$((all_kb + hwm_kb[$pid]))
    procs+=("${comm_of[$pid]:-?}")
  done
  names=$(printf '%s\n' "${procs[@]}" | sort | uniq -c | awk '{ printf "%s%s×%s", sep, $2, $1; sep = "," }')
  stop_tree "$root"
  if [ "$phase" = idle ]; then
    echo "$idle_pct" >>"$work/$kind.idle"
    printf '  %-8s run %d: idle %s %%; idle window from %s ms after loaded; idle ticks%s\n' \
      "$kind" "$index" "$idle_pct" "$settled_ms" "${idle_detail:- -}"
  else
    echo "$load_ms $own_kb $all_kb $names" >>"$work/$kind.results"
    printf '  %-8s run %d: loaded after %s ms, own %s KiB, all %s KiB; processes %s\n' \
      "$kind" "$index" "$load_ms" "$own_kb" "$all_kb" "$names"
  fi
  if [ "$load_ms" = "-" ]; then
    echo "  $kind run $index: no \"$watch_text\" within ${load_limit_seconds}s; last output lines:"
    tail -n 5 "$dir/output.txt" 2>/dev/null | sed 's/^/    /'
    tail -n 5 "$watch_file" 2>/dev/null | sed 's/^/    log: /'
  fi
}

kinds=(bare)
((bare_only)) || kinds=(launcher bare)
((!with_plain)) || kinds=(launcher noflash bare)

echo "road benchmark: $runs runs each, idle window ${idle_seconds}s, build $build"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "warm-up (not counted):"
for kind in "${kinds[@]}"; do run_one "$kind" 0 load; done
rm -f "$work"/*.results
echo "measured, load and memory:"
for ((i = 1; i <= runs; i++)); do
  for kind in "${kinds[@]}"; do run_one "$kind" "$i" load; done
done
echo "measured, idle:"
for ((i = 1; i <= runs; i++)); do
  for kind in "${kinds[@]}"; do run_one "$kind" "$i" idle; done
done
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"

# ---- table -------------------------------------------------------------------------------
# median FILE COLUMN: the median of the numeric values of one column of $work/FILE ("-" when
# none).
median() {
  awk -v c="$2" '$c != "-" { print $c }' "$work/$1" 2>/dev/null | sort -g |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
failed() { awk '$1 == "-"' "$work/$1.results" | wc -l; }

b_load=$(median bare.results 1) b_own=$(median bare.results 2) b_all=$(median bare.results 3)
b_idle=$(median bare.idle 1)
if ((bare_only)); then
  l_load="-" l_own="-" l_all="-" l_idle="-"
else
  l_load=$(median launcher.results 1) l_own=$(median launcher.results 2) l_all=$(median launcher.results 3)
  l_idle=$(median launcher.idle 1)
fi

# The table's awk helpers: MiB from KiB, one aligned row, and whether two figures are known.
table_functions='
  function mib(kb) { return kb == "-" ? "-" : sprintf("%.1f", kb / 1024) }
  function row(name, a, b, diff, target, verdict) {
    printf "%-40s %10s %10s %14s %16s  %s\n", name, a, b, diff, target, verdict
  }
  function known(a, b) { return a != "-" && b != "-" }'

echo
launcher_failed="-"
((bare_only)) || launcher_failed=$(failed launcher)
echo "medians of $runs runs (memory in MiB; failed loads: launcher $launcher_failed, bare view $(failed bare))"
awk -v ll="$l_load" -v bl="$b_load" -v lo="$l_own" -v bo="$b_own" -v la="$l_all" -v ba="$b_all" \
  -v li="$l_idle" -v bi="$b_idle" -v idle="$idle_seconds" "$table_functions"'
  BEGIN {
    row("measure", "launcher", "bare view", "difference", "target", "")
    d = known(ll, bl) ? ll - bl : "-"
    row("start -> login page loaded (ms)", ll, bl, d == "-" ? "-" : sprintf("%+d ms", d),
        "<= +50 ms", d == "-" ? "" : (d <= 50 ? "within" : "MISSED"))
    d = known(lo, bo) ? (lo - bo) / 1024 : "-"
    row("peak memory, own process (MiB)", mib(lo), mib(bo), d == "-" ? "-" : sprintf("%+.1f MiB", d),
        "<= +15 MiB", d == "-" ? "" : (d <= 15 ? "within" : "MISSED"))
    r = known(la, ba) ? (la / ba - 1) * 100 : "-"
    row("peak memory, all processes (MiB)", mib(la), mib(ba), r == "-" ? "-" : sprintf("%+.1f %%", r),
        "<= +5 %", r == "-" ? "" : (r <= 5 ? "within" : "MISSED"))
    d = known(li, bi) ? li - bi : "-"
    row("CPU over " idle " idle s (% of one core)", li, bi, d == "-" ? "-" : sprintf("%+.2f pt", d),
        "<= +0.1 pt", d == "-" ? "" : (d <= 0.1 ? "within" : "MISSED"))
  }'

if ((with_plain)); then
  p_load=$(median noflash.results 1) p_all=$(median noflash.results 3) p_idle=$(median noflash.idle 1)
  echo
  echo "the Flash player's cost on a page without Flash (failed loads without it: $(failed noflash))"
  awk -v ll="$l_load" -v pl="$p_load" -v la="$l_all" -v pa="$p_all" -v li="$l_idle" -v pi="$p_idle" \
    "$table_functions"'
    BEGIN {
      row("measure", "with it", "without", "difference", "target", "")
      d = known(ll, pl) ? ll - pl : "-"
      row("start -> login page loaded (ms)", ll, pl, d == "-" ? "-" : sprintf("%+d ms", d),
          "<= +30 ms", d == "-" ? "" : (d <= 30 ? "within" : "MISSED"))
      r = known(la, pa) ? (la / pa - 1) * 100 : "-"
      row("peak memory, all processes (MiB)", mib(la), mib(pa), r == "-" ? "-" : sprintf("%+.1f %%", r), "", "")
      d = known(li, pi) ? li - pi : "-"
      row("idle CPU (% of one core)", li, pi, d == "-" ? "-" : sprintf("%+.2f pt", d), "", "")
    }'
fi
