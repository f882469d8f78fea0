#!/usr/bin/env bash
# A game page that storms the launcher (its own address changes, frames with game start
# addresses for other zones, pop-ups without a click, 10 KB client commands asking for the
# helper) keeps it within the stated bounds: a few server-info requests, no pop-up opened,
# threads, memory and log growth bounded, and the windows still answer.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start --auto-login bob --auto-zone 12 --hostile-game

# A default browser that leaves a mark for every address handed to it.
opened="$E2E_ROOT/opened.txt"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$opened" >"$E2E_ROOT/bin/record-open"
chmod 755 "$E2E_ROOT/bin/record-open"
mkdir -p "$XDG_DATA_HOME/applications"
printf '[Desktop Entry]\nType=Application\nName=record\nExec=%s %%u\nMimeType=x-scheme-handler/http;\n' \
  "$E2E_ROOT/bin/record-open" >"$XDG_DATA_HOME/applications/record-open.desktop"
printf '[Default Applications]\nx-scheme-handler/http=record-open.desktop\n' \
  >"$XDG_CONFIG_HOME/mimeapps.list"

: "${GAMELOGIN_TEST_PROFILE_BIN:?GAMELOGIN_TEST_PROFILE_BIN must name the test-profile program}"
start_launcher quorixlogin "$GAMELOGIN_TEST_PROFILE_BIN" noupdate=1
wait_for_log "game find gameboot jumpurl:"
log_at_start=$(stat -c %s "$(launcher_log)")

# The storm has run a while once the frames have loaded the game page 500 times.
frame_loads() { sim_log | grep -c 'GET /ravn/game/game_gameboot.php?zoneid=1[0-9][0-9]&uid=storm' || true; }
storm_ran() { [ "$(frame_loads)" -ge 500 ]; }
wait_until 120 storm_ran || fail "the storm did not run: $(frame_loads) frame loads"

threads=$(awk '/^Threads:/ {print $2}' "/proc/$pid/status")
peak_kib=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
server_info=$(sim_log | grep -c 'GET /ravn/api/serverinfo.php' || true)
log_growth=$(($(stat -c %s "$(launcher_log)") - log_at_start))
echo "frames $(frame_loads), threads $threads, peak ${peak_kib} KiB, server-info $server_info, log +$log_growth bytes"
# One start from the login page, then at most 6 a minute for the frames' other zones.
[ "$server_info" -le 13 ] || fail "$server_info server-info requests"
[ "$threads" -le 80 ] || fail "$threads threads"
[ "$peak_kib" -le $((400 * 1024)) ] || fail "peak memory $peak_kib KiB"
# Two minutes at most: the game page's and its pop-ups' budgets, 32 KiB a minute each, and
# the launcher's own lines.
[ "$log_growth" -le $((4 * 32768 + 16384)) ] || fail "the log grew by $log_growth bytes"
log_has "pop-up not opened (no click or key in the page asked for it):" || fail "no dropped pop-up logged"
log_has "...[cut, " || fail "no cut address in the log"
[ ! -e "$opened" ] || fail "pop-ups were opened: $(head -c 300 "$opened")"
grep -a 'game NewWindow:' "$(launcher_log)" | awk 'length($0) > 1200 {exit 1}' ||
  fail "a client command line was not cut"

# The user-interface thread still answers: a double-click in the title strip maximises.
game=$(search_windows --onlyvisible --name '^4417-Qelmara-' | head -n1)
[ -n "$game" ] || fail "no game window"
geometry_of() { xdotool getwindowgeometry "$game" | tr -s ' \n' ' '; }
maximised() { [[ "$(geometry_of)" == *"Position: 0,0 "*"Geometry: 1600x1000 "* ]]; }
xdotool mousemove --window "$game" 40 10 click --repeat 2 --delay 80 1
wait_until 30 maximised || fail "the game window did not answer: $(geometry_of)"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
