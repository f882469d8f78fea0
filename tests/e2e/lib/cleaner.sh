# Opening the cache cleaner from the tray menu, for tests that type its words. Source after
# common.sh, before the launcher starts.
#   start_tray                a tray in the screen's top left corner for the launcher's icon
#   open_cache_cleaner        opens the cleaner through the tray menu; sets dialog
#   type_into_cleaner WORD    types WORD into the cleaner's field
#   visitor_cookie            whether the browser keeps the login site's visitor cookie

start_tray() {
  trayer --edge top --align left --widthtype pixel --width 64 --heighttype pixel --height 24 \
    --SetDockType false --SetPartialStrut false >/dev/null 2>&1 &
  local tray_pid=$!
  on_cleanup "kill $tray_pid 2>/dev/null"
}

# The tray icon docks once the launcher's main loop runs; its menu opens with the right
# button. Returns once the menu is open, ready for the keys that pick an item.
open_tray_menu() {
  local tray_window before
  tray_window=$(search_windows --class trayer | head -n1)
  [ -n "$tray_window" ] || fail "no tray window"
  icon_docked() { [ "$(xwininfo -children -id "$tray_window" 2>/dev/null | grep -c '^ *0x')" -gt 0 ]; }
  wait_until 30 icon_docked || fail "the tray icon did not dock"
  # The open menu adds shown windows named after the program (the icon and the Flash probe's
  # window out of sight are such windows already); keys typed before it opens would go to
  # the focused window.
  program_windows() { search_windows --onlyvisible --name "^$(basename "$launcher")\$" | wc -l; }
  before=$(program_windows)
  menu_open() { [ "$(program_windows)" -gt "$before" ]; }
  xdotool mousemove 12 12 click 3
  wait_until 30 menu_open || fail "the tray menu did not open"
}

# The tray menu's third item is the cache cleaner.
open_cache_cleaner() {
  open_tray_menu
  xdotool key Down Down Down Return
  dialog=$(wait_for_window "清理缓存" 30)
  wait_until 30 visible "清理缓存" || fail "the cache cleaner is not shown"
}

# The edit field lies at 24,111 (121 × 21) in the dialog.
type_into_cleaner() {
  xdotool mousemove --window "$dialog" 84 121 click 1
  xdotool type --delay 50 "$1"
}

# The login page sets a persistent visitor cookie; the browser keeps it in its web data.
visitor_cookie() {
  python3 -c 'import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("select count(*) from moz_cookies where name = ?", ("sim_visitor",)).fetchone()
sys.exit(0 if rows[0] == 1 else 1)' "$XDG_DATA_HOME/gamelogin/cookies.sqlite" 2>/dev/null
}
