#!/usr/bin/env bash
# With the Flash player switched off by the profile, the pages find no player: the check
# page reports a missing one by navigating to the installer, and the player is asked
# whether to download it. The start-up log says that no Flash player serves the pages.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start

start_launcher quorixlogin "$GAMELOGIN_NO_FLASH_BIN" noupdate=1
wait_for_log "flash player: none (switched off by the operator profile)"
wait_for_log "checkflashver url:http://127.0.0.1:18418/ravnwd/flashplayer_setup.exe?fls_v=&fls_rv=&fls_has=0"
prompt=$(wait_for_window "提示")
sim_log | grep -q 'GET /ravnwd/flashcheck_passed' && fail "the check page found a player"
press_keys "$prompt" Return
wait_until 30 hidden 提示 || fail "the prompt did not close"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
