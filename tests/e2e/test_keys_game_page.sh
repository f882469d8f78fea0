#!/usr/bin/env bash
# Keys typed into the game page reach it once each and edit its text field as in a
# browser; a right press in the game page reaches it; a double-click in the title strip
# toggles maximise and restore, one in the page below it does not.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start --report-input --auto-login bob --auto-zone 12

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
game=$(wait_for_window "4417-Qelmara-12区")
reports() { sim_log | grep -F "GET /ravn/report.gif?page=game&" || true; }
reported() { reports | grep -qF -- "$1"; }
wait_until 60 reported "ev=ready" || fail "the game page did not report"

# The field holds "Player", the caret at its end.
press_keys "$game" Up Down End BackSpace Left Left q ctrl+a ctrl+c End ctrl+v \
  ctrl+a ctrl+x ctrl+v Return Escape Tab
# Reports arrive in the order of the events: once Tab's focus change is in, all are.
wait_until 30 reported "ev=focus&id=BUTTON" || fail "Tab did not move the focus in the page: $(reports)"
value_reports() { reports | grep -o 'ev=value&id=player&value=[^ ]*' | sed 's/.*value=//' | tr '\n' ' '; }
[ "$(value_reports)" = "Playe Plaqye PlaqyePlaqye  PlaqyePlaqye " ] ||
  fail "the field was edited otherwise: $(value_reports)"
for pair in ArrowUp:1 ArrowDown:1 End:2 Backspace:1 ArrowLeft:2 q:1 ctrl+a:2 ctrl+c:1 ctrl+v:2 \
  ctrl+x:1 Enter:1 Escape:1 Tab:1; do
  key=${pair%:*}
  seen=$(reports | grep -c "ev=keydown&key=$(printf %s "$key" | sed 's/+/%2B/')\( \|$\)" || true)
  [ "$seen" -eq "${pair#*:}" ] || fail "$key reached the page $seen times: $(reports)"
done

geometry_of() { xdotool getwindowgeometry "$game" | tr -s ' \n' ' '; }
geometry_is() { [[ "$(geometry_of)" == *"Position: $1 "*"Geometry: $2 "* ]]; }
double_click() { xdotool mousemove --window "$game" "$1" "$2" click --repeat 2 --delay 80 1; }
double_click 40 10
wait_until 30 geometry_is "0,0" "1600x1000" || fail "not maximised: $(geometry_of)"
left_presses() { reports | grep -c 'ev=mousedown&button=0' || true; }
presses=$(left_presses)
page_saw_double_click() { [ "$(left_presses)" -ge $((presses + 2)) ]; }
double_click 40 30
wait_until 30 page_saw_double_click || fail "the page did not see the double-click below the title strip: $(reports)"
geometry_is "0,0" "1600x1000" || fail "a double-click in the page changed the window: $(geometry_of)"
double_click 40 10
wait_until 30 geometry_is "128,50" "1344x800" || fail "not restored: $(geometry_of)"

# Beside the movie, which sits in the middle of the page and takes its own presses.
xdotool mousemove --window "$game" 100 400 click 3
wait_until 30 reported "ev=mousedown&button=2" || fail "the game page did not see the right press"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
