#!/usr/bin/env bash
# A copy under a release name starts without questions, keeps its files private and
# writes what it read from the (missing) state file to its log; its client folder is the
# test's own.
source "$(dirname "$0")/lib/common.sh"
start_xvfb

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1

wait_for_log "initloaclparam(0)::1.0.8.0::::"
grep -qF "======================================================" "$(launcher_log)" ||
  fail "separator line missing"
[ "$(stat -c %a "$(launcher_temp)")" = 700 ] || fail "temporary folder is not private"
[ "$(stat -c %a "$(launcher_log)")" = 600 ] || fail "log file is not private"

# The client folder it chose (and made) is one of the test's own, wherever the scan found
# it: the machine's client folders are covered by folders of the test's tree.
wait_for_log "app param:("
folder=$(sed -n 's/.*app param:(\(.*\)):(.*/\1/p' "$(launcher_log)" | tr -d '\r' | tail -n1)
[ -d "$folder" ] || fail "the client folder $folder was not made"
[ -n "$(find "$E2E_ROOT" -samefile "$folder" -print -quit)" ] ||
  fail "the client folder $folder lies outside the test's tree"
