#!/usr/bin/env bash
# The player logs in and picks a zone: the login page's game start address is cancelled,
# the login window hides and the game window, titled with the zone, opens the address.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start --auto-login bob --auto-zone 12

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1

boot="http://127.0.0.1:18417/ravn/game/game_gameboot.php?zoneid=12&uid=bob&sign=demo"
wait_for_log "login get account:$SIM_LOGIN_URL?account=bob"
wait_for_log "login stop jumpurl:$boot"
wait_for_log "fix login stop jumpurl:$boot&exeparam_showlogin=5"
wait_until 30 hidden 4417Qelmara极速登录器 || fail "the login window is still visible"
wait_for_window "4417-Qelmara-12区" >/dev/null
game_page_requested() { sim_log | grep -qF "GET ${boot#http://127.0.0.1:18417}&exeparam_showlogin=5"; }
wait_until 60 game_page_requested || fail "the game window did not open the game page"
# The game window decides on each of its navigations before its request goes out, so by
# now every load of the address has its line: one start, one load.
loads=$(grep -cF "game find gameboot jumpurl:$boot&exeparam_showlogin=5" "$(launcher_log)")
[ "$loads" -eq 1 ] || fail "the game window loaded the game page $loads times"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
