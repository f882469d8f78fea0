#!/usr/bin/env bash
# A build waits for the exit, and the install script cannot be written there (a folder
# holds its name): after the main loop has ended the error is still shown to the player
# and logged, and the launcher ends without replacing anything.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/update.sh"
start_xvfb

name="gl-exitfail$$"
start_with_new_build "$name" 0
first=$pid

question=$(wait_for_window 提示 120)
press_keys "$question" Escape
wait_until 30 hidden 提示 || fail "the question did not close"
mkdir "$(launcher_temp)aa_zur_4417_update_quorix_self.sh"

quit_through_close_button

wait_for_log "doCopyOnExit()" 60
wait_for_log "restartWithBatKillCopy failed: " 30
# The box carries the program's name, as does an unmapped window of the toolkit: only the
# shown one counts.
wait_until 30 visible "$name" || fail "the error was not shown"
box=$(search_windows --onlyvisible --name "^$name\$" | head -n1)
kill -0 "$first" || fail "the launcher ended before the player saw the error"
press_keys "$box" Return
wait_until 30 process_ended "$first" || fail "the launcher still runs"
cmp -s "$launcher" "$GAMELOGIN_BIN" || fail "the program changed although the install failed"
echo "ok: the failed exit install was shown and logged"
