#!/usr/bin/env bash
# Inside a Wayland session the X key grab sees F9 only while a launcher window has the
# focus. Where the desktop portal offers global shortcuts (Plasma), the show/hide action is
# bound to F9 there as well: a press the portal reports hides the launcher, the next brings
# it back, and the log says which way serves F9.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/desktop.sh"
start_xvfb
start_session_bus

start_fake_service fake_global_shortcuts_portal

sim_start
# A Wayland session whose X server (here the test's own) is Xwayland.
export XDG_SESSION_TYPE=wayland
start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
wait_for_log "F9: desktop portal global shortcut"
fake_service_says "bind showhide F9" || fail "not bound to F9: $(cat "$FAKE_SERVICE_OUT")"
wait_for_window "$LAUNCHER_TITLE" >/dev/null
wait_until 30 visible "$LAUNCHER_TITLE" || fail "the login window is not shown"

echo "activate showhide" >&7
wait_until 30 hidden "$LAUNCHER_TITLE" || fail "the portal's F9 did not hide the launcher"
log_has "hide: minimised instead" && fail "minimised although F9 can bring the launcher back"
echo "activate showhide" >&7
wait_until 30 visible "$LAUNCHER_TITLE" || fail "the portal's F9 did not bring it back"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
