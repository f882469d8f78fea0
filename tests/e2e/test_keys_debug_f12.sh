#!/usr/bin/env bash
# F12 does nothing until the cache cleaner's word "DEBUG" turns the debugging keys on; then
# it opens the login page in the desktop's default browser.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/cleaner.sh"
start_xvfb
sim_start
start_tray

# A default web browser that notes each address it is given.
opened="$E2E_ROOT/opened"
browser="$E2E_ROOT/bin/notingbrowser"
printf '#!/bin/sh\necho "$1" >>"%s"\n' "$opened" >"$browser"
chmod 755 "$browser"
mkdir -p "$XDG_DATA_HOME/applications"
printf '[Desktop Entry]\nType=Application\nName=Browser\nExec=%s %%u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n' \
  "$browser" >"$XDG_DATA_HOME/applications/notingbrowser.desktop"
printf '[Default Applications]\nx-scheme-handler/http=notingbrowser.desktop\nx-scheme-handler/https=notingbrowser.desktop\n' \
  >"$XDG_CONFIG_HOME/mimeapps.list"

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
login=$(wait_for_window "4417Qelmara极速登录器")
wait_for_log "timer check stop"
press_keys "$login" F12

open_cache_cleaner
# Opening the cleaner takes seconds, long enough for a browser started by that F12 to note it.
[ ! -e "$opened" ] || fail "F12 opened the browser with the debugging keys off: $(cat "$opened")"
type_into_cleaner DEBUG
xdotool key F12
browser_opened() { [ -s "$opened" ]; }
wait_until 30 browser_opened || fail "F12 did not open the default browser"
[ "$(cat "$opened")" = "$SIM_LOGIN_URL" ] || fail "the browser was given: $(cat "$opened")"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
