# Opening the cache cleaner from the tray menu, for tests that type its words. Source after
# common.sh, before the launcher starts (start_tray comes with it).
#   open_cache_cleaner        opens the cleaner through the tray menu; sets dialog
#   type_into_cleaner WORD    types WORD into the cleaner's field
#   visitor_cookie            whether the browser keeps the login site's visitor cookie
source "$(dirname "${BASH_SOURCE[0]}")/tray.sh"

# The tray menu's third item is the cache cleaner.
open_cache_cleaner() {
  pick_tray_item 3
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
