#!/usr/bin/env bash
# The login window loads the operator's login page, the watchdog sees it loaded and stops,
# the Flash probe loads its check page, and the desktop shortcut is written.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
start_xvfb
sim_start

desktop="$HOME/Schreibtisch"
mkdir -p "$desktop"
printf 'XDG_DESKTOP_DIR="$HOME/Schreibtisch"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1

wait_for_log "call LoginWeb:$SIM_LOGIN_URL"
wait_for_log "timer check stop"
for line in "app param:(" "config ini:" "back web window size:456,225,656,438" \
  "LoginWeb:$SIM_LOGIN_URL" "timer check start" "login before navigate:$SIM_LOGIN_URL" \
  "login DownloadOk[4," "timer check login DownloadOk(show_web):state===============2" \
  "web window size:456,225,656,438" "setwindowpos!"; do
  log_has "$line" || fail "log line missing: $line"
done
log_has "UpdateSelfThread.Start" && fail "the worker must not start with noupdate=1"
check_page_requested() { sim_log | grep -qF 'GET /ravnwd/checkflashver.html?agent=4417'; }
wait_until 30 check_page_requested || fail "the Flash check page was not requested"
wait_for_log "checkflashver url:http://127.0.0.1:18418/ravnwd/checkflashver.html?agent=4417"

entry="$desktop/4417Qelmara极速登录器.desktop"
[ -f "$entry" ] || fail "no desktop entry at $entry"
[ -x "$entry" ] || fail "the desktop entry is not executable"
grep -qxF "Exec=\"$launcher\"" "$entry" || fail "Exec does not start the launcher: $(cat "$entry")"
grep -qxF "Name=4417Qelmara极速登录器" "$entry" || fail "wrong name: $(cat "$entry")"
[ -z "$(find "$desktop" -name '*.XXXXXX' -o -name '*.desktop.*')" ] || fail "temporary file left"

window=$(wait_for_window "4417Qelmara极速登录器")
visible 4417Qelmara极速登录器 || fail "the login window is not visible"
echo "ok"
