#!/usr/bin/env bash
# F9 hides and shows the launcher while another program has the focus, whatever the state
# of the lock keys: the launcher holds F9 on the display under every lock state, so no
# other client can grab it.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
: "${HOTKEY_PROBE_BIN:?HOTKEY_PROBE_BIN must name the hot key probe}"
start_xvfb
sim_start

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
title="4417Qelmara极速登录器"
wait_for_window "$title" >/dev/null
wait_until 60 visible "$title" || fail "the login window does not show"

all_taken() { [ "$("$HOTKEY_PROBE_BIN" check)" = "taken taken taken taken" ]; }
wait_until 30 all_taken || fail "F9 is not held under every lock state: $("$HOTKEY_PROBE_BIN" check)"

# Another program with the focus.
xmessage -name other "another program" &
other_pid=$!
on_cleanup "kill $other_pid 2>/dev/null"
other=$(wait_for_window other)
other_has_focus() {
  xdotool windowfocus "$other" 2>/dev/null
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$other" ]
}
wait_until 30 other_has_focus || fail "the other program did not get the focus"

xdotool key F9
wait_until 30 hidden "$title" || fail "F9 did not hide the login window"
xdotool key F9
wait_until 30 visible "$title" || fail "a second F9 did not show the login window"

# With Num Lock on.
wait_until 30 other_has_focus || fail "the other program did not get the focus back"
xdotool key Num_Lock
numlock_on() { xset q | grep -q "Num Lock: *on"; }
wait_until 10 numlock_on || fail "Num Lock did not turn on"
xdotool key F9
wait_until 30 hidden "$title" || fail "F9 with Num Lock on did not hide the login window"
xdotool key F9
wait_until 30 visible "$title" || fail "F9 with Num Lock on did not show the login window"
xdotool key Num_Lock

log_has "hotkey F9 off" && fail "the grab was reported as failed"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
