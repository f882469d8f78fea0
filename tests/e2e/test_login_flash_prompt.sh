#!/usr/bin/env bash
# The Flash check page reports an old player: the report's navigation is cancelled and the
# player is asked; Cancel, the default, only closes the prompt.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start --flash-old

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1

report="http://127.0.0.1:18418/ravnwd/flashplayer_setup.exe?fls_v=11.2.202&fls_rv=WIN%2011,2,202,235&fls_has=1"
wait_for_log "checkflashver url:$report"
prompt=$(wait_for_window "提示")
wait_for_log "setwindowpos on messagebox!"
sim_log | grep -q 'GET /ravnwd/flashplayer_setup.exe' && fail "the report's address was loaded"

# Log lines end in CR LF.
fronts() { grep -c $'setwindowpos!\r$' "$(launcher_log)" || true; }
fronts_before=$(fronts)
# Cancel is the default button: Return closes the box without opening anything.
press_keys "$prompt" Return
wait_until 30 hidden 提示 || fail "the prompt did not close"
more_fronts() { [ "$(fronts)" -gt "$fronts_before" ]; }
wait_until 30 more_fronts || fail "the launcher was not brought to front after the prompt"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
