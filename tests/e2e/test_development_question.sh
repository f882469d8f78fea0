#!/usr/bin/env bash
# A copy named like a development build asks whether to turn automatic update off.
source "$(dirname "$0")/lib/common.sh"
start_xvfb

launcher=$(copy_launcher gamelogin)
"$launcher" >"$E2E_ROOT/stdout" 2>&1 &
pid=$!
on_cleanup "kill $pid 2>/dev/null"

window=$(wait_for_window hint)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool key --window "$window" Return
wait_until 30 bash -c "! kill -0 $pid 2>/dev/null || grep -qF initloaclparam '$(launcher_log)'" ||
  fail "the launcher did not go on after the answer"
