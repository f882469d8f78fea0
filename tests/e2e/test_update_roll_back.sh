#!/usr/bin/env bash
# A signed build for this launcher that ends at once after the restart: the install script
# puts the previous build back and starts it, the previous build logs why and records the
# build as bad, and neither it nor a later start downloads that build again.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/update.sh"
start_xvfb

mkdir "$E2E_ROOT/builds"
broken_build "$E2E_ROOT/builds/broken"
sim_start --builds-dir "$E2E_ROOT/builds" --version 1.0.9.0 --build broken --policy 2
start_launcher "gl-back$$"
on_cleanup "stop_program '$launcher'"
first=$pid

wait_for_log "kept the previous build" 120
wait_for_log "roll back: the new build ended with status 1 before it showed its login page" 60
wait_for_log "rolled back: the previous build runs again" 30
cmp -s "$launcher" "$GAMELOGIN_BIN" || fail "the previous build was not put back"
[ "$(stat -c %a "$launcher")" = 755 ] || fail "the program file lost its mode"
wait_until 30 process_ended "$first" || fail "the first launcher still runs"
second=$(wait_for_program "$launcher")
wait_for_log "rolled back to the previous build:the new build ended with status 1" 60
wait_for_log "update not downloaded, the build was rolled back after it could not start" 60
bad=$(tr -d '\r' <"$(launcher_state)" | sed -n 's/^badmd5=//p')
[ -n "$bad" ] && log_has "版本检查有差异:$bad:" || fail "the bad build is not recorded"
[ ! -e "$(launcher_temp)aa_zur_4417_previous_build" ] || fail "the kept build stayed"
[ ! -e "$(launcher_temp)aa_zur_4417_rolled_back" ] || fail "the roll-back mark stayed"
wait_until 30 no_update_temp_files || fail "update temp files left: $(update_temp_files)"

# The next start does not download the bad build either.
kill -KILL "$second"
wait_until 30 process_ended "$second" || fail "the previous build did not end"
refusals() { grep -cF "update not downloaded, the build was rolled back" "$(launcher_log)"; }
two_refusals() { [ "$(refusals)" -ge 2 ]; }
start_launcher "gl-back$$"
wait_until 60 two_refusals || fail "the next start did not refuse the bad build"
[ "$(grep -cF "开始下载:" "$(launcher_log)")" = 1 ] || fail "the bad build was downloaded again"
echo "ok: the broken build was rolled back and is not downloaded again"
