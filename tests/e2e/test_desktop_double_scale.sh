#!/usr/bin/env bash
# The launcher on a screen at double scale: the skin and the title buttons show the pictures
# of twice the pixels, each pixel on the screen as in the picture, at the layout's places.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/desktop.sh"
RESOURCES="$(dirname "$0")/../../resources"
SAME_PIXELS="$(dirname "$0")/tools/same_pixels.py"
start_xvfb 2732x1536
sim_start
GDK_SCALE=2 start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
wait_for_log "call LoginWeb:$SIM_LOGIN_URL"
wait_until 60 skin_shown || fail "no skin window"
SKIN=$(skin_window "$LAUNCHER_TITLE")
LOGIN=$(wait_for_window "$LAUNCHER_TITLE")
read -r -a skin <<<"$(window_geometry "$SKIN")"
[ "${skin[2]} ${skin[3]}" = "$((SKIN_WIDTH * 2)) $((SKIN_HEIGHT * 2))" ] ||
  fail "the skin is ${skin[2]}x${skin[3]} pixels"
read -r -a login <<<"$(window_geometry "$LOGIN")"
screen="$E2E_ROOT/screen.png"
# The crystal in the medallion, and the minimise button's face (the layout's place, in
# units, from the log).
pictures_shown() {
  import -window root "$screen" &&
    /usr/bin/python3 "$SAME_PIXELS" "$screen" "$RESOURCES/dlqbg@2x.png" "${skin[0]}" "${skin[1]}" \
      480 200 60 60 &&
    /usr/bin/python3 "$SAME_PIXELS" "$screen" "$RESOURCES/miniup@2x.png" \
      "$((login[0] + 2 * $(minimize_button_x) - 20))" "$((login[1] + 2 * $(minimize_button_y) - 20))" \
      20 20 18 18
}
wait_until 30 pictures_shown || fail "not the sharp pictures: $(pictures_shown 2>&1)"
echo "ok"
