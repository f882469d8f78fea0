#!/usr/bin/env bash
# The game page going back to the login page: the navigation is cancelled, the game window
# hides and the login window shows the login page again.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
# Two commands without effect first give the test time to turn the automatic log-in off.
sim_start --auto-login bob --auto-zone 12 --auto-command 'screen=;screen=;back'

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1

wait_for_window "4417-Qelmara-12区" >/dev/null
# Once back on the login page the player stays there.
sim_set auto-login= auto-zone=
wait_for_log "game stop jumpurl:$SIM_LOGIN_URL"
wait_until 30 hidden "4417-Qelmara-12区" || fail "the game window is still visible"
wait_until 30 visible "4417Qelmara极速登录器" || fail "the login window did not come back"
# The login browser loads the login page again after the game page's way back.
login_again() {
  awk -v stop="game stop jumpurl:$SIM_LOGIN_URL" -v again="login before navigate:$SIM_LOGIN_URL" \
    'index($0, stop) { seen = 1 } seen && index($0, again) { found = 1 } END { exit !found }' \
    "$(launcher_log)"
}
wait_until 30 login_again || fail "the login page was not loaded again"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
