#!/usr/bin/env bash
# A game start on the login page opens the game window on the start address with
# "&exeparam_showlogin=5", titled with the zone, and the server-info answer later puts the
# server's name in the title. The operator's profile names no server-info address, so this
# runs the program built with the test profile, which names the simulator's; the update
# check is off, so the address can only have come from the profile.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
# The server-info answer waits, so that the zone title can be seen before it is replaced.
sim_start --auto-login bob --auto-zone 12 --delay '/ravn/api/serverinfo.php=3000'

: "${GAMELOGIN_TEST_PROFILE_BIN:?GAMELOGIN_TEST_PROFILE_BIN must name the test-profile program}"
start_launcher quorixlogin "$GAMELOGIN_TEST_PROFILE_BIN" noupdate=1

boot="http://127.0.0.1:18417/ravn/game/game_gameboot.php?zoneid=12&uid=bob&sign=demo&exeparam_showlogin=5"
wait_for_log "game find gameboot jumpurl:$boot"
wait_for_window "4417-Qelmara-12区" >/dev/null
sim_log | grep -qF "GET /ravn/game/game_gameboot.php?zoneid=12&uid=bob&sign=demo&exeparam_showlogin=5" ||
  fail "the game page was not loaded from the start address"
wait_for_window "Qelmara 12区" >/dev/null
sim_log | grep -qF "GET /ravn/api/serverinfo.php?zoneid=12" || fail "no server-info request"
[[ "$(sim_log)" != *"/loginver.html"* ]] || fail "the version page was asked for"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
