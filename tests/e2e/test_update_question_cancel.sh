#!/usr/bin/env bash
# Restart policy 0: the progress window asks whether to run the new launcher; Cancel keeps
# the old one running, and the build is installed without restart when the launcher quits.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/update.sh"
start_xvfb

start_with_new_build "gl-cancel$$" 0
first=$pid

question=$(wait_for_window 提示 120)
log_has "新版本更新完成" || fail "the worker did not finish the download"
press_keys "$question" Escape
wait_until 30 hidden 提示 || fail "the question did not close"
wait_until 30 hidden 自动更新 || fail "the progress window did not close"
cmp -s "$launcher" "$GAMELOGIN_BIN" || fail "the program changed although the user declined"
log_has "restartWithBatKillCopy" && fail "the install ran although the user declined"

quit_through_close_button

wait_for_log "doCopyOnExit()" 60
wait_until 60 cmp -s "$launcher" "$E2E_ROOT/builds/new" || fail "the program file was not replaced"
wait_until 30 process_ended "$first" || fail "the launcher still runs"
log_has "restartWithBatKillCopy(0):" || fail "the install was not without restart"
log_has "start exe" && fail "the script started the launcher"
[ -z "$(program_pids "$launcher")" ] || fail "a launcher was started"
echo "ok: Cancel kept the build for the exit"
