#!/usr/bin/env bash
# A login host that first answers 500 and then drops the connection is reloaded by the
# watchdog, one second later after each attempt, until the page shows.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
# The first load is answered 500, the second gets no answer at all.
sim_start --fail /ravn/login/index.php=500:1 --drop /ravn/login/index.php=1

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1

wait_for_log "login url($SIM_LOGIN_URL) error:500"
wait_for_log "timer check stop" 120

log="$(cat "$(launcher_log)")"
reloads=$(grep -c 'timer check login do:Refresh' <<<"$log" || true)
[ "$reloads" -ge 2 ] || fail "expected at least two reloads, saw $reloads"
requests=$(sim_log | grep -c 'GET /ravn/login/index.php' || true)
[ "$requests" -ge 3 ] || fail "expected three loads of the login page, saw $requests"
sim_log | grep -q 'GET /ravn/login/index.php \[drop\]' || fail "the dropped load is missing"

# Reload moments, in seconds of the log's clock: each gap is longer than the one before.
mapfile -t times < <(grep -E 'timer check login do:Refresh' "$(launcher_log)" |
  awk '{ split($2, t, ":"); print t[1] * 3600 + t[2] * 60 + t[3] }')
start=$(grep -m1 -F "LoginWeb:$SIM_LOGIN_URL" "$(launcher_log)" |
  awk '{ split($2, t, ":"); print t[1] * 3600 + t[2] * 60 + t[3] }')
[ $((times[0] - start)) -ge 3 ] || fail "first reload came too early"
[ $((times[1] - times[0])) -ge 4 ] || fail "second reload did not wait longer"
echo "ok"
