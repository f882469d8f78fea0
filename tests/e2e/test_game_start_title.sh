#!/usr/bin/env bash
# A game start on the login page opens the game window on the start address with
# "&exeparam_showlogin=5", titled with the zone, and the server-info answer later puts the
# server's name in the title. The server-info address comes from the version page; its
# checksum differs from the program's, and the build it names is missing, so the update
# check records the address and then fails quietly.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
# The server-info answer waits, so that the zone title can be seen before it is replaced.
sim_start --auto-login bob --auto-zone 12 --version 1.0.8.0 --checksum 00000000 \
  --fail '/builds/*=404' --delay '/ravn/api/serverinfo.php=3000'

launcher=$(copy_launcher quorixlogin)
"$launcher" >"$E2E_ROOT/stdout" 2>&1 &
pid=$!
on_cleanup "kill $pid 2>/dev/null"

boot="http://127.0.0.1:18417/ravn/game/game_gameboot.php?zoneid=12&uid=bob&sign=demo&exeparam_showlogin=5"
wait_for_log "game find gameboot jumpurl:$boot"
wait_for_window "4417-Qelmara-12区" >/dev/null
sim_log | grep -qF "GET /ravn/game/game_gameboot.php?zoneid=12&uid=bob&sign=demo&exeparam_showlogin=5" ||
  fail "the game page was not loaded from the start address"
wait_for_window "Qelmara 12区" >/dev/null
sim_log | grep -qF "GET /ravn/api/serverinfo.php?zoneid=12" || fail "no server-info request"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
