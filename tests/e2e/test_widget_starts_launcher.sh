#!/usr/bin/env bash
# The widget starts the launcher it came from: on a double-click, and by itself when the
# log-on entry started it. A launcher started while the widget runs starts no second
# widget and leaves the widget's files alone.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/widget.sh"
start_xvfb

start_launcher_and_widget
files_before=$(stat -c '%i %Y' "$copy" "$copy.ini")
kill "$pid"
wait_until 60 process_ended "$pid" || fail "the launcher did not end"

# A double-click starts the launcher, without parameters, in its own folder.
xdotool mousemove --window "$window" 48 48 click --repeat 2 --delay 100 1
wait_until 60 bare_launcher_runs "$launcher" || fail "the double-click started no launcher"
started=$(bare_launcher_pid "$launcher")
on_cleanup "kill $started 2>/dev/null"
[ "$(readlink "/proc/$started/cwd")" = "$E2E_ROOT/bin" ] || fail "the launcher's working folder"

# Once its login window shows, that launcher has passed its widget check: no second widget.
wait_until 60 visible 4417Qelmara极速登录器 || fail "the started launcher shows no login window"
[ "$(widget_count)" = 1 ] || fail "$(widget_count) widget windows"
[ "$(stat -c '%i %Y' "$copy" "$copy.ini")" = "$files_before" ] || fail "the widget's files changed"
kill -0 "$widget" 2>/dev/null || fail "the widget ended"

kill "$started" "$widget"
wait_until 60 process_ended "$started" || fail "the launcher did not end"
wait_until 60 process_ended "$widget" || fail "the widget did not end"

# Started by the log-on entry, the widget starts the launcher by itself.
"$copy" "autorun=1&noupdate=1&startani=1" >/dev/null 2>&1 &
on_cleanup "kill $! 2>/dev/null"
wait_for_widget
wait_until 60 bare_launcher_runs "$launcher" || fail "the log-on start started no launcher"
on_cleanup "kill $(bare_launcher_pid "$launcher") 2>/dev/null"
echo "ok"
