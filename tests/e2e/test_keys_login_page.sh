#!/usr/bin/env bash
# The login page never sees a right press (no context menu either) while a left press
# reaches it; F5 on the login page writes its line and loads the login page again.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start --report-input

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
login=$(wait_for_window "4417Qelmara极速登录器")
reported() { sim_log | grep -qF "GET /ravn/report.gif?page=login&$1"; }
wait_until 60 reported "n=1&ev=ready" || fail "the login page did not report"

# Inside the login browser (456, 225, 656 × 438 within the window).
xdotool mousemove --window "$login" 700 300 click 3
xdotool click 1
wait_until 30 reported "n=2&ev=mousedown&button=0" ||
  fail "the left press was not the page's next event: $(sim_log | grep report.gif)"
[[ "$(sim_log)" != *"page=login&"*"button=2"* ]] || fail "the page saw the right press"

sim_clear_log
press_keys "$login" F5
wait_for_log "F5 reload login_url!!!"
wait_until 60 reported "n=1&ev=ready" || fail "the login page was not loaded again"
[ "$(grep -c 'F5 reload login_url!!!' "$(launcher_log)")" -eq 1 ] || fail "F5 logged more than once"
[ "$(grep -c ":[0-9][0-9] LoginWeb:$SIM_LOGIN_URL" "$(launcher_log)")" -eq 2 ] || fail "expected a second LoginWeb"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
