#!/usr/bin/env bash
# With the widget on, the launcher copies itself into the temporary folder and starts the
# copy as the desktop widget: one borderless window of the widget's class towards the
# bottom right, below other windows and off the taskbar, and the log-on entry. A second
# widget ends at once, and the widget outlives the launcher.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/widget.sh"
start_xvfb

start_launcher_and_widget

# The process: the copy, with its parameter string, in the temporary folder.
[ "$(readlink "/proc/$widget/exe")" = "$copy" ] || fail "the widget is not the program copy"
[ "$(tr '\0' ' ' <"/proc/$widget/cmdline")" = "$copy startani=1&noupdate=1 " ] ||
  fail "the widget's arguments: $(tr '\0' ' ' <"/proc/$widget/cmdline")"
[ "$(readlink "/proc/$widget/cwd")/" = "$(launcher_temp)" ] || fail "the widget's working folder"

# The files: a byte copy that runs, and the launcher's path in its ini file.
cmp -s "$launcher" "$copy" || fail "the copy differs from the launcher"
[ -x "$copy" ] || fail "the copy cannot run"
tr -d '\r' <"$copy.ini" | grep -qxF "srcpath=$launcher" || fail "no srcpath in $(cat "$copy.ini")"

# The window: its class, the picture's size, two sizes from the screen's right and bottom
# (the 1600 x 1000 screen has no panel, so all of it is work area), below and off the
# taskbar and pager, with the animation loaded.
xprop -id "$window" WM_CLASS | grep -qF '"TKivDesktopAniS5"' || fail "wrong window class"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH x $HEIGHT" = "96 x 96" ] || fail "size $WIDTH x $HEIGHT"
[ "$X,$Y" = "1408,808" ] || fail "place $X,$Y"
state=$(xprop -id "$window" _NET_WM_STATE)
for wanted in BELOW SKIP_TASKBAR SKIP_PAGER; do
  grep -q "_NET_WM_STATE_$wanted" <<<"$state" || fail "$wanted missing from $state"
done
! log_has "no animation in resource gifres" || fail "the animation did not load"
[ "$(widget_count)" = 1 ] || fail "$(widget_count) widget windows"
shown=$(search_windows --onlyvisible --pid "$widget" | grep -c . || true)
[ "$shown" = 1 ] || fail "the widget process shows $shown windows"

# The log-on entry runs the copy with the log-on parameters.
grep -qxF "Exec=\"$copy\" \"autorun=1&noupdate=1&startani=1\"" "$(autorun_entry)" ||
  fail "log-on entry: $(cat "$(autorun_entry)" 2>&1)"

# A second widget started by hand ends at once.
"$copy" startani=1 >/dev/null 2>&1 &
second=$!
on_cleanup "kill $second 2>/dev/null"
wait_until 60 process_ended "$second" || fail "the second widget kept running"
[ "$(widget_count)" = 1 ] || fail "$(widget_count) widget windows after the second start"

# The widget outlives the launcher.
kill "$pid"
wait_until 60 process_ended "$pid" || fail "the launcher did not end"
kill -0 "$widget" 2>/dev/null || fail "the widget ended with the launcher"
[ "$(widget_count)" = 1 ] || fail "the widget window went away"
echo "ok"
