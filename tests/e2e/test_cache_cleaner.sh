#!/usr/bin/env bash
# The cache cleaner opened from the tray menu: "src" saves the login page's source in the
# working folder; with both boxes ticked, "yes" and the button empty the browser's disk
# cache and the Flash player's shared objects, the login cookie stays, and the cleaning
# script deletes itself.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/cleaner.sh"
start_xvfb
sim_start
start_tray

work="$E2E_ROOT/work"
mkdir -p "$work"
cache="$XDG_CACHE_HOME/gamelogin"
sol="$HOME/.macromedia/Flash_Player/#SharedObjects/K3Q/127.0.0.1/game.sol"
mkdir -p "$(dirname "$sol")"
echo "shared object" >"$sol"

cd "$work"
start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
wait_for_log "timer check stop"

# The stylesheet of the login page is the one cacheable answer; the engine writes its
# record a little after the load.
cache_records() { find "$cache/WebKitCache" -path '*/Records/*' -type f 2>/dev/null; }
has_cache_record() { [ -n "$(cache_records)" ]; }
wait_until 60 has_cache_record || fail "the stylesheet never reached the disk cache"
wait_until 60 visitor_cookie || fail "the login page's cookie was not stored"

open_cache_cleaner
# In the dialog: the browser box at 24,16 and the button at 176,111 (97 × 32).
type_into_cleaner src
login_source_saved() { grep -q 'loginexeaccount' "$work/loginsrcsave.html" 2>/dev/null; }
wait_until 30 login_source_saved || fail "no login page source in $work/loginsrcsave.html"
[ ! -e "$work/gamesrcsave.html" ] || fail "a game page source without a game"
[ "$(head -c 3 "$work/loginsrcsave.html" | od -An -tx1 | tr -d ' ')" != "efbbbf" ] ||
  fail "the page source starts with a byte-order mark"

xdotool mousemove --window "$dialog" 60 24 click 1
type_into_cleaner yes
xdotool mousemove --window "$dialog" 224 127 click 1

sol_gone() { [ ! -e "$sol" ]; }
wait_until 60 sol_gone || fail "the Flash shared object is still there"
cache_empty() { ! has_cache_record; }
wait_until 60 cache_empty || fail "cache records left: $(cache_records)"
script_gone() { [ -z "$(find "$(launcher_temp)" -name 'aa_*_quorix_clear_cache.sh')" ]; }
wait_until 60 script_gone || fail "the cleaning script did not delete itself"
visitor_cookie || fail "the login cookie was lost"
[ -d "$cache/WebKitCache" ] || fail "the cache folder itself was removed"
echo "ok"
