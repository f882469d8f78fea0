#!/usr/bin/env bash
# The AIR edition grabs no global key: another client can take F9 while it runs. When
# another client holds F9, the launcher starts as usual and leaves one log line.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
: "${HOTKEY_PROBE_BIN:?HOTKEY_PROBE_BIN must name the hot key probe}"
: "${GAMELOGIN_AIR_BIN:?GAMELOGIN_AIR_BIN must name the AIR edition}"
start_xvfb
sim_start

title="4417Qelmara极速登录器"
start_launcher quorixair "$GAMELOGIN_AIR_BIN" noupdate=1
wait_for_log "call LoginWeb:$SIM_LOGIN_URL"
wait_until 60 visible "$title" || fail "the AIR edition's login window does not show"
[ "$("$HOTKEY_PROBE_BIN" check)" = "free free free free" ] ||
  fail "the AIR edition holds F9: $("$HOTKEY_PROBE_BIN" check)"
kill "$pid"
wait_until 30 process_ended "$pid" || fail "the AIR edition did not end"

# Another client holds F9 before the launcher starts.
"$HOTKEY_PROBE_BIN" hold >"$E2E_ROOT/probe" 2>&1 &
probe_pid=$!
on_cleanup "kill $probe_pid 2>/dev/null"
probe_holds() { grep -qx holding "$E2E_ROOT/probe"; }
wait_until 30 probe_holds || fail "the probe could not hold F9: $(cat "$E2E_ROOT/probe")"

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
wait_for_log "hotkey F9 off: BadAccess"
wait_until 60 visible "$title" || fail "the login window does not show"
lines=$(grep -c "hotkey F9 off" "$(launcher_log)")
[ "$lines" -eq 1 ] || fail "expected one log line for the refused grab, saw $lines"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
