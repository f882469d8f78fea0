#!/usr/bin/env bash
# A login page whose load never commits still comes: the first request for it gets no answer
# and the login view's web process is stopped while it waits, so neither a reload nor a load
# anew can bring the page; the watchdog's refreshes load the address anew and then end the
# web process and load the page in a fresh one.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start --stall /ravn/login/index.php=1

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1

login_requests() { sim_log | grep -cF 'GET /ravn/login/index.php' || true; }
login_requested() { (($(login_requests) >= 1)); }
wait_until 60 login_requested || fail "the login page was not requested"

# The web processes below the launcher (the login view's, shared with the Flash probe's).
web_processes() {
  local parents=$pid children found=""
  while [[ -n $parents ]]; do
    children=$(pgrep -P "${parents// /,}" | tr '\n' ' ')
    for child in $children; do
      [[ $(cat "/proc/$child/comm" 2>/dev/null) == WebKitWebProces* ]] && found+="$child "
    done
    parents=${children% }
  done
  echo "$found"
}
stopped=$(web_processes)
[[ -n $stopped ]] || fail "no web process below the launcher"
on_cleanup "kill -KILL $stopped 2>/dev/null"
kill -STOP $stopped
log_has "Waiting for $SIM_LOGIN_URL" && fail "the login page committed before its web process stopped"

wait_for_log "timer check login do:Refresh"
wait_for_log "browser load never committed; loading it anew: $SIM_LOGIN_URL"
wait_for_log "browser load never committed again; ending the web process and loading it in a fresh one: $SIM_LOGIN_URL"
wait_for_log "timer check stop"
log_has "login url StatusText:Waiting for $SIM_LOGIN_URL" || fail "the login page never committed"
all_ended() {
  for process in $stopped; do
    process_ended "$process" || return 1
  done
}
wait_until 30 all_ended || fail "the stopped web process was not ended: $stopped"
(($(login_requests) >= 2)) || fail "the login page was not requested again"
# The Flash probe shared the ended web process: it loads its page again in a fresh one.
check_page="http://127.0.0.1:18418/ravnwd/checkflashver.html?agent=4417"
wait_for_log "browser web process ended (reason 2, 1 in a row); reloading in 1000 ms: $check_page"
probe_reloaded() {
  sed -n '/browser web process ended (reason 2/,$p' "$(launcher_log)" | grep -qF "checkflashver url:$check_page"
}
wait_until 60 probe_reloaded || fail "the Flash probe did not load its page again"
visible 4417Qelmara极速登录器 || fail "the login window is not visible"
echo "ok"
