#!/usr/bin/env bash
# Restart policy 2: the launcher downloads and validates a newer signed build, the install
# script replaces the program file and starts it, and the new launcher finds itself current.
# The replaced build is kept until the new one has shown its login page.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/update.sh"
start_xvfb

start_with_new_build "gl-upd$$" 2
first=$pid

wait_for_log "版本检查有差异"
wait_for_log "restartWithBatKillCopy(1):" 120
wait_until 60 cmp -s "$launcher" "$E2E_ROOT/builds/new" || fail "the program file was not replaced"
wait_for_log "版本检查通过" 120
wait_until 30 process_ended "$first" || fail "the old launcher still runs"
second=$(wait_for_program "$launcher")
[ "$second" != "$first" ] || fail "no new launcher process"
[ "$(stat -c %a "$launcher")" = 755 ] || fail "the program file lost its mode"
wait_until 30 no_update_temp_files || fail "update temp files left: $(update_temp_files)"
log_has "start exe" || fail "the script did not log the start"
log_has "kept the previous build" || fail "the previous build was not kept"
wait_for_log "the new build has started: the previous build is no longer kept" 120
[ ! -e "$(launcher_temp)aa_zur_4417_previous_build" ] || fail "the kept build stayed"
! log_has "roll back" || fail "a good build was rolled back"
echo "ok: replaced and restarted"
