# Helpers for the desktop widget tests: the launcher built with the widget on, the widget's
# window on the test display, its program copy and the log-on entry. Source after common.sh.
: "${GAMELOGIN_WIDGET_BIN:?GAMELOGIN_WIDGET_BIN must name the launcher built with the widget on}"

widget_copy() { echo "$(launcher_temp)quorix_zurDesktopAniS5"; }
autorun_entry() { echo "$XDG_CONFIG_HOME/autostart/quorix_zur_loginexe_5.desktop"; }

# The windows of the widget's class on the display, and how many there are.
widget_windows() { search_windows --class '^TKivDesktopAniS5$' || true; }
widget_count() { widget_windows | grep -c . || true; }
has_widget() { [ "$(widget_count)" -ge 1 ]; }

# wait_for_widget: waits for a widget window; sets widget_window to its id and widget_pid
# to its process, which is killed on clean-up.
wait_for_widget() {
  wait_until 60 has_widget || fail "no widget window"
  widget_window=$(widget_windows | head -n1)
  widget_pid=$(xdotool getwindowpid "$widget_window")
  on_cleanup "kill $widget_pid 2>/dev/null"
}

# start_launcher_and_widget: starts the launcher with the widget on (see start_launcher) and
# waits for the widget it starts; sets window, widget (its process) and copy (its program).
start_launcher_and_widget() {
  start_launcher quorixlogin "$GAMELOGIN_WIDGET_BIN" noupdate=1
  wait_for_widget
  window=$widget_window
  widget=$widget_pid
  copy=$(widget_copy)
}

# bare_launcher_pid PROGRAM: the id of a process running PROGRAM with no parameters (as the
# widget starts the launcher); empty when none runs.
bare_launcher_pid() {
  local cmdline args
  for cmdline in /proc/[0-9]*/cmdline; do
    mapfile -t -d '' args <"$cmdline" 2>/dev/null || continue
    if [ "${#args[@]}" -eq 1 ] && [ "${args[0]}" = "$1" ]; then
      cmdline=${cmdline#/proc/}
      echo "${cmdline%/cmdline}"
      return
    fi
  done
}
bare_launcher_runs() { [ -n "$(bare_launcher_pid "$1")" ]; }
