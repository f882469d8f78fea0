#!/usr/bin/env bash
# The cache cleaner's Flash step removes the demo game's shared object, kept by the
# emulator in the game site's local storage, while the login site's cookie stays. The game
# page is open through the cleaning, and its emulator writes back the shared objects it
# holds when the page goes: after a reload of the page and after a restart the movie starts
# from a score of 0 all the same.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/movie.sh"
source "$(dirname "$0")/lib/cleaner.sh"
start_xvfb
sim_start --report-input --auto-login bob --auto-zone 12
start_tray

start_into_game
wait_for_movie_report "ev=ready&score=0"
find_movie
press_movie 300 200
wait_for_movie_report "ev=score&score=1"

restart_into_game
wait_for_movie_report "ev=ready&score=1"
visitor_cookie || fail "the login page's cookie was not stored"

# The Flash box is ticked from the start; the browser's cache stays untouched. A shared
# object of the plug-in's folder tells when the cleaning has run.
sol="$HOME/.macromedia/Flash_Player/#SharedObjects/K3Q/127.0.0.1/game.sol"
mkdir -p "$(dirname "$sol")"
echo "shared object" >"$sol"
open_cache_cleaner
type_into_cleaner yes
xdotool mousemove --window "$dialog" 224 127 click 1
sol_gone() { [ ! -e "$sol" ]; }
wait_until 60 sol_gone || fail "the cleaning did not run"
wait_for_log "flash shared objects removed: 1"
# The dialog is modal: the game window takes no press while it shows.
"$GAMELOGIN_CLOSE_WINDOW" "$dialog"
wait_until 30 hidden "清理缓存" || fail "the cache cleaner stays open"

# The tray menu's first item reloads the game page.
sim_clear_log
pick_tray_item 1
wait_for_log "F5 reload game_url!!!"
wait_for_movie_report "ev=ready&score="
movie_reported "ev=ready&score=0" || fail "the reloaded page wrote the score back: $(movie_reports)"

restart_into_game
wait_for_movie_report "ev=ready&score="
movie_reported "ev=ready&score=0" || fail "the score outlived the cleaning: $(movie_reports)"
visitor_cookie || fail "the login cookie was lost"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
