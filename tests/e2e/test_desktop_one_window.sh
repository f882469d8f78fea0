#!/usr/bin/env bash
# The launcher on an X display of a desktop that puts back the windows a program moves (sway
# is known by its socket): one window, the login window with the skin drawn in it, whole,
# and dragged by the skin as one.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/desktop.sh"
start_xvfb
start_window_manager mutter
sim_start
export SWAYSOCK="$E2E_ROOT/sway-ipc.sock"
start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
wait_for_log "display backend: x11 (X display $DISPLAY)"
wait_for_log "the desktop puts back the windows the launcher moves: the login window draws the skin itself"
wait_for_log "call LoginWeb:$SIM_LOGIN_URL"
LOGIN=$(wait_for_window "$LAUNCHER_TITLE")
[ -z "$(skin_window "$LAUNCHER_TITLE")" ] || fail "a separate skin window was made"
# Pop-ups are no windows of the desktop (the Flash probe's lies beyond the screen's edge).
desktop_windows() {
  local w
  for w in $(search_windows --onlyvisible --pid "$pid"); do
    xwininfo -id "$w" 2>/dev/null | grep -q "Override Redirect State: yes" || echo "$w"
  done
}
[ "$(desktop_windows | wc -l)" = 1 ] || fail "shown windows: $(desktop_windows)"
wait_until 30 settled "$LOGIN" || fail "the login window does not come to rest"
read -r -a before <<<"$(window_geometry "$LOGIN")"
[ "${before[2]} ${before[3]}" = "$SKIN_WIDTH $SKIN_HEIGHT" ] || fail "login window ${before[*]}"
# A point of the skin outside the login window's controls.
drag "$LOGIN" 300 150 -100 100
moved_by() {
  local now
  read -r -a now <<<"$(window_geometry "$LOGIN")"
  [ "$((now[0] - before[0])) $((now[1] - before[1]))" = "$1 $2" ]
}
wait_until 30 moved_by -100 100 || fail "dragged from ${before[*]} to $(window_geometry "$LOGIN")"
echo "ok"
