# The demo game's Flash movie on the test display, for tests that play it. Source after
# common.sh and sim.sh; start the simulator with --report-input so that the movie reports.
#   movie_reports                the movie's reports in the simulator's request log
#   movie_reported TEXT          whether one of them holds TEXT
#   wait_for_movie_report TEXT   waits for such a report, or fails
#   find_movie                   sets MOVIE_X, MOVIE_Y: where the movie's top left corner is
#                                on the screen (found by its magenta mark)
#   movie_pixels X,Y...          the colours (RRGGBB) at these points of the movie's stage
#   press_movie X Y [BUTTON]     presses a mouse button (default 1, the left) at a point of the stage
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
