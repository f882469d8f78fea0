#!/usr/bin/env bash
# Restart policy 1: the progress window asks whether to install the new build now; OK
# installs it and starts the new launcher.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/update.sh"
start_xvfb

start_with_new_build "gl-ok$$" 1
first=$pid

question=$(wait_for_window 提示 120)
log_has "新版本更新完成,需要立即重启" || fail "the worker did not ask for an install"
cmp -s "$launcher" "$GAMELOGIN_BIN" || fail "the program changed before the answer"
press_keys "$question" Return

wait_until 60 cmp -s "$launcher" "$E2E_ROOT/builds/new" || fail "the program file was not replaced"
wait_for_log "版本检查通过" 120
second=$(wait_for_program "$launcher")
[ "$second" != "$first" ] || fail "no new launcher process"
echo "ok: OK installed and restarted"
