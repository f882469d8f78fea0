# The demo game's Flash movie on the test display, for tests that play it. Source after
# common.sh and sim.sh; start the simulator with --report-input so that the movie reports.
#   movie_reports                the movie's reports in the simulator's request log
#   movie_reported TEXT          whether one of them holds TEXT
#   wait_for_movie_report TEXT   waits for such a report, or fails
#   find_movie                   sets MOVIE_X, MOVIE_Y: where the movie's top left corner is
#                                on the screen (found by its magenta mark), or fails
#   movie_shown                  the same once, without waiting: whether the mark is on the screen
#   movie_placed_in WINDOW       whether the movie's corner (find_movie) is where the game page
#                                puts it in that game window: centred across the browser, 56
#                                pixels below the browser's top
#   movie_pixels X,Y...          the colours (RRGGBB) at these points of the movie's stage
#   press_movie X Y [BUTTON]     presses a mouse button (default 1, the left) at a point of the stage
#   start_into_game              starts the launcher (start_launcher); with the simulator started
#                                with --auto-login bob --auto-zone 12 it goes into that zone's
#                                game: sets game to the game window
#   restart_into_game            quits from the game window $game and starts into the game again
# The stage's places and colours are listed in tools/operator-sim/README.md.

: "${GAMELOGIN_SCREEN_PIXELS:?GAMELOGIN_SCREEN_PIXELS must name the screen-pixel reader}"

movie_reports() { sim_log | grep -F "GET /ravn/report.gif?page=movie&" || true; }
movie_reported() { movie_reports | grep -qF -- "$1"; }
wait_for_movie_report() {
  wait_until "${2:-60}" movie_reported "$1" || fail "the movie did not report $1: $(movie_reports)"
}

movie_shown() {
  local corner
  corner=$("$GAMELOGIN_SCREEN_PIXELS" --find FF00FF) || return 1
  MOVIE_X=${corner%,*}
  MOVIE_Y=${corner#*,}
}
find_movie() { wait_until 30 movie_shown || fail "the movie's mark is not on the screen"; }

# The game window's browser fills it but for a 3-pixel edge and the 24-pixel title strip;
# the page centres the 800-pixel stage across and puts it below its 56-pixel bar.
movie_placed_in() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  [ "$MOVIE_X" -eq $((X + 3 + (WIDTH - 6 - 800) / 2)) ] && [ "$MOVIE_Y" -eq $((Y + 24 + 56)) ]
}

movie_pixels() {
  local points=() point
  for point in "$@"; do
    points+=("$((MOVIE_X + ${point%,*})),$((MOVIE_Y + ${point#*,}))")
  done
  "$GAMELOGIN_SCREEN_PIXELS" "${points[@]}"
}

press_movie() {
  xdotool mousemove "$((MOVIE_X + $1))" "$((MOVIE_Y + $2))" click "${3:-1}"
}

start_into_game() {
  start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
  game=$(wait_for_window "4417-Qelmara-12区")
}

# The game window's close button sits at the right end of its title strip; the quit
# question's default is Cancel. The simulator's log starts afresh for the new start.
restart_into_game() {
  local width prompt
  width=$(xdotool getwindowgeometry "$game" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
  xdotool mousemove --window "$game" $((width - 11)) 11 click 1
  prompt=$(wait_for_window 提示 30)
  press_keys "$prompt" Tab Return
  wait_until 60 process_ended "$pid" || fail "the launcher did not quit"
  sim_clear_log
  start_into_game
}
