#!/usr/bin/env bash
# Client commands of the game page: a fixed size resizes the game window at its place,
# retitles it with the zone and the player, and is stored as the placement; "full" then
# fills the screen's width and work area without touching the stored placement.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start --auto-login bob --auto-zone 12 \
  --auto-command 'screen=1280*720&server=7&playername=Bob;screen=full'

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1

state_has() { [ -f "$(launcher_state)" ] && grep -qF -- "$1" "$(launcher_state)"; }
geometry_of() { xdotool getwindowgeometry "$1" | tr -s ' \n' ' '; }
geometry_is() { [[ "$(geometry_of "$1")" == *"Position: $2 "*"Geometry: $3 "* ]]; }

wait_for_log "game NewWindow:http://127.0.0.1:18417/ravn/game/client_command.html?screen=1280*720&server=7&playername=Bob"
game=$(wait_for_window "4417-Qelmara-7区:Bob")
# The default placement on the 1600 × 1000 screen is (128, 50), 1344 × 800; the command
# keeps the top-left corner.
wait_until 30 state_has "gw=1280" || fail "the fixed size was not stored"
state_has "gx=128" && state_has "gy=50" && state_has "gh=720" || fail "stored placement: $(cat "$(launcher_state)")"

wait_for_log "game NewWindow:http://127.0.0.1:18417/ravn/game/client_command.html?screen=full"
wait_until 30 geometry_is "$game" "0,0" "1600x1000" || fail "not maximised: $(geometry_of "$game")"
state_has "gw=1280" && state_has "gh=720" || fail "maximising changed the stored placement"
[ "$(xdotool getwindowname "$game")" = "4417-Qelmara-7区:Bob" ] || fail "the title changed"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
