#!/usr/bin/env bash
# The demo game's score lives in the movie's shared object: it survives a quit and a
# restart of the launcher.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/movie.sh"
start_xvfb
sim_start --report-input --auto-login bob --auto-zone 12

start_into_game
wait_for_movie_report "ev=ready&score=0"
find_movie
for score in 1 2 3; do
  press_movie 300 $((150 + score * 40))
  wait_for_movie_report "ev=score&score=$score"
done

restart_into_game
wait_for_movie_report "ev=ready&score=3"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
