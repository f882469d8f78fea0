# The launcher's XEmbed tray icon and its menu, for tests that pick a menu item. Source
# after common.sh, before the launcher starts.
#   start_tray            a tray in the screen's top left corner for the launcher's icon
#   pick_tray_item N      opens the tray menu of the launcher ($pid) and picks its Nth item
#                         (separators not counted)

start_tray() {
  trayer --edge top --align left --widthtype pixel --width 64 --heighttype pixel --height 24 \
    --SetDockType false --SetPartialStrut false >/dev/null 2>&1 &
  local tray_pid=$!
  on_cleanup "kill $tray_pid 2>/dev/null"
}

# The icon docks once the launcher's main loop runs; its menu opens with the right button.
# The keys that pick the item are typed once the menu holds the keyboard: typed earlier,
# they would reach the focused window instead.
pick_tray_item() {
  local item=$1 tray_window keys=()
  tray_window=$(search_windows --class trayer | head -n1)
  [ -n "$tray_window" ] || fail "no tray window"
  icon_docked() { [ "$(xwininfo -children -id "$tray_window" 2>/dev/null | grep -c '^ *0x')" -gt 0 ]; }
  wait_until 30 icon_docked || fail "the tray icon did not dock"
  xdotool mousemove 12 12 click 3
  wait_until 30 "$GAMELOGIN_MENU_HOLDS_KEYBOARD" "$pid" ||
    fail "the tray menu did not open with the keyboard"
  for ((; item > 0; item--)); do keys+=(Down); done
  xdotool key "${keys[@]}" Return
}
