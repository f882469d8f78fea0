#!/usr/bin/env bash
# The resource host redirects the Flash check page to another path (as to a CDN): the
# redirect hop is no report, the page loads where it was sent, and only its own report
# raises the prompt.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start --flash-redirect --flash-old

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1

moved="http://127.0.0.1:18418/cdn/flashcheck/index.html?agent=4417"
report="http://127.0.0.1:18418/ravnwd/flashplayer_setup.exe?fls_v=11.2.202&fls_rv=WIN%2011,2,202,235&fls_has=1"
wait_for_log "checkflashver url:$moved"
wait_for_log "checkflashver url:$report"
sim_log | grep -q 'GET /cdn/flashcheck/index.html' || fail "the moved check page was not loaded"
prompt=$(wait_for_window "提示")
press_keys "$prompt" Return
wait_until 30 hidden 提示 || fail "the prompt did not close"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
