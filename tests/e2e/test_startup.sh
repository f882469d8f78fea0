#!/usr/bin/env bash
# A copy under a release name starts without questions, keeps its files private and
# writes what it read from the (missing) state file to its log.
source "$(dirname "$0")/lib/common.sh"
start_xvfb

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1

wait_for_log "initloaclparam(0)::1.0.8.0::::"
grep -qF "======================================================" "$(launcher_log)" ||
  fail "separator line missing"
[ "$(stat -c %a "$(launcher_temp)")" = 700 ] || fail "temporary folder is not private"
[ "$(stat -c %a "$(launcher_log)")" = 600 ] || fail "log file is not private"
