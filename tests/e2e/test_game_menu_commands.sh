#!/usr/bin/env bash
# The game window's menu and title buttons run the launcher's commands: the menu's reload
# loads the game page again, its show/hide hides the game window and F9 brings it back,
# and the title strip's tray button hides it as well.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/desktop.sh"
start_xvfb
sim_start --auto-login bob --auto-zone 12

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
game_title="4417-Qelmara-12区"
game=$(wait_for_window "$game_title")
wait_until 30 visible "$game_title" || fail "the game window is not shown"
# Once in the game the player stays there.
sim_set auto-login= auto-zone=
boot="GET /ravn/game/game_gameboot.php?zoneid=12"
boot_loads() { sim_log | grep -cF "$boot" || true; }
game_loaded() { [ "$(boot_loads)" -ge 1 ]; }
wait_until 30 game_loaded || fail "the game page was not loaded"

# open_game_menu: the menu button is the sixth from the right (see check_game_menu).
open_game_menu() {
  local at
  read -r -a at <<<"$(window_geometry "$game")"
  click_in "$game" $((at[2] - 92 + 9)) 11
  wait_until 10 one_popup || fail "the game window's menu did not open"
  # Keys typed before the menu holds the keyboard would reach the game page.
  wait_until 10 "$GAMELOGIN_MENU_HOLDS_KEYBOARD" "$pid" ||
    fail "the game window's menu does not hold the keyboard"
}

loads_before=$(boot_loads)
open_game_menu
xdotool key Down Return
wait_for_log "F5 reload game_url!!!"
loaded_again() { [ "$(boot_loads)" -gt "$loads_before" ]; }
wait_until 30 loaded_again || fail "the menu's reload did not load the game page again"

open_game_menu
xdotool key Down Down Return
wait_until 30 hidden "$game_title" || fail "the menu's show/hide did not hide the game window"
visible "4417Qelmara极速登录器" && fail "the login window came back in a game"
xdotool key F9
wait_until 30 visible "$game_title" || fail "F9 did not bring the game window back"

# The tray button is the fifth from the right.
read -r -a at <<<"$(window_geometry "$game")"
click_in "$game" $((at[2] - 74 + 9)) 11
wait_until 30 hidden "$game_title" || fail "the tray button did not hide the game window"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
