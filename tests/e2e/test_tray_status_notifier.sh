#!/usr/bin/env bash
# Where the session runs a StatusNotifier watcher (KDE Plasma, GNOME with the AppIndicator
# extension), the tray icon is a StatusNotifier item: it registers with the watcher, and its
# show/hide action hides the launcher for real, as the icon brings it back.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/desktop.sh"
start_xvfb
start_session_bus

start_fake_service fake_status_notifier_watcher

sim_start
start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
wait_for_log "tray: StatusNotifier item"
log_has "tray: XEmbed icon" && fail "an XEmbed icon besides the StatusNotifier item"
wait_until 30 fake_service_says registered || fail "no item registered: $(cat "$FAKE_SERVICE_OUT")"
wait_for_window "$LAUNCHER_TITLE" >/dev/null
wait_until 30 visible "$LAUNCHER_TITLE" || fail "the login window is not shown"

echo secondary-activate >&7
wait_until 30 hidden "$LAUNCHER_TITLE" || fail "the item's show/hide did not hide the launcher"
log_has "hide: minimised instead" && fail "minimised although the tray icon shows"
echo secondary-activate >&7
wait_until 30 visible "$LAUNCHER_TITLE" || fail "the item's show/hide did not bring it back"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
