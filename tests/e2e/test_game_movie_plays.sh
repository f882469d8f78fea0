#!/usr/bin/env bash
# The demo game's Flash movie plays in the game window: it draws its scene at the places it
# was made with and animates; a left press, a key and a right press reach it; its buttons'
# client commands (sent by navigateToURL in a new window) resize the game window and, with
# the player's name that the movie asks the page for through ExternalInterface, retitle it.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/movie.sh"
start_xvfb
sim_start --report-input --auto-login bob --auto-zone 12

start_into_game
wait_for_movie_report "ev=ready&score=0"
find_movie
movie_placed_in "$game" || fail "the movie is at $MOVIE_X,$MOVIE_Y in $(xdotool getwindowgeometry "$game")"

# Mark, sun, sky, sea, a button and the other mark, all from one screenshot.
expected="FF00FF F2C46D 0B1E3A 1F5A96 17223D 00FF00"
seen=$(movie_pixels 8,8 660,130 400,250 400,460 30,30 792,492 | tr '\n' ' ')
[ "$seen" = "$expected " ] || fail "the movie drew $seen where $expected belongs"

# The ship crosses the sea: its left edge moves from one screenshot to the next.
ship_left() { "$GAMELOGIN_SCREEN_PIXELS" --find E0463C | cut -d, -f1; }
first=$(ship_left) || fail "no ship on the screen"
ship_moved() { [ "$(ship_left)" != "$first" ]; }
wait_until 10 ship_moved || fail "the ship stays at x $first"
wait_for_movie_report "ev=frames&frames=60&"

press_movie 300 200
wait_for_movie_report "ev=mousedown&button=0&x=300&y=200"
wait_for_movie_report "ev=score&score=1"
press_keys "$game" Up
wait_for_movie_report "ev=keydown&code=38"
press_movie 320 220 3
wait_for_movie_report "ev=mousedown&button=2&x=320&y=220"
wait_for_movie_report "ev=score&score=6"

geometry_of() { xdotool getwindowgeometry "$game" | tr -s ' \n' ' '; }
geometry_is() { [[ "$(geometry_of)" == *"Position: $1 "*"Geometry: $2 "* ]]; }
# The second button asks for 1280 × 720; the default placement's corner (128, 50) stays.
press_movie 199 38
wait_for_movie_report "ev=command&query=screen%3D1280*720"
wait_for_log "game NewWindow:http://127.0.0.1:18417/ravn/game/client_command.html?screen=1280*720"
wait_until 30 geometry_is "128,50" "1280x720" || fail "not resized: $(geometry_of)"
# The page keeps the movie in its middle: it moved with the resize.
moved() { movie_shown && movie_placed_in "$game"; }
wait_until 30 moved || fail "the movie is at $MOVIE_X,$MOVIE_Y in $(xdotool getwindowgeometry "$game")"
press_movie 559 38
wait_for_movie_report "ev=command&query=account%3Dbob%26server%3D12%26playername%3DPlayer"
wait_until 30 has_window_titled "4417-Qelmara-12区:Player" || fail "not retitled: $(xdotool getwindowname "$game")"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
