#!/usr/bin/env bash
# The check page looks for a Flash player the way pages of that time did and finds the
# launcher's: it reports a passing version to the site and never navigates to the
# installer, so no prompt shows. The start-up log names the player.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
wait_for_log "flash player: Ruffle "
passed() { sim_log | grep -q 'GET /ravnwd/flashcheck_passed?found=32,0,0'; }
wait_until 60 passed || fail "the check page did not find the player; site log: $(sim_log)"
log_has "flashplayer_setup.exe" && fail "the check page reported a missing player"
has_window_titled "提示" && fail "a Flash prompt showed"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
