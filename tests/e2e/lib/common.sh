# Shared set-up for the end-to-end tests: private home, temporary and XDG folders, no client
# folder but the test's own, a private X display, polling helpers and clean-up (with the
# launcher's log and a screenshot when the test fails). Source it first in every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/private_client_folders.sh"

: "${GAMELOGIN_BIN:?GAMELOGIN_BIN must name the built program}"
: "${GAMELOGIN_BUILD_DIR:=$(dirname "$(dirname "$GAMELOGIN_BIN")")}"

E2E_ROOT=$(mktemp -d /tmp/gamelogin-e2e.XXXXXX)
export HOME="$E2E_ROOT/home"
export TMPDIR="$E2E_ROOT/tmp"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache" XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$HOME" "$TMPDIR" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$E2E_ROOT/bin"
# No accessibility bus per launcher run: it would outlive the test.
export NO_AT_BRIDGE=1
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY no_proxy NO_PROXY
# The launcher runs on the test's own X display, whatever desktop session the tests were
# started from: a Wayland session's facts would make it choose the native Wayland backend.
unset WAYLAND_DISPLAY GDK_BACKEND XDG_SESSION_TYPE XDG_CURRENT_DESKTOP SWAYSOCK

E2E_CLEANUPS=()
E2E_DISPLAY=""
e2e_on_exit() {
  local status=$?
  local i
  [ "$status" -eq 0 ] || save_screenshot
  for ((i = ${#E2E_CLEANUPS[@]} - 1; i >= 0; i--)); do
    eval "${E2E_CLEANUPS[$i]}" || true
  done
  if [ "$status" -ne 0 ] && [ -f "$(launcher_log)" ]; then
    echo "---- launcher log ----"
    cat "$(launcher_log)"
  fi
  # What the launcher and the engine's helper processes printed (a web process that could
  # not start says why only there).
  if [ "$status" -ne 0 ] && [ -s "$E2E_ROOT/stdout" ]; then
    echo "---- launcher output (last 100 lines) ----"
    tail -n 100 "$E2E_ROOT/stdout"
  fi
  # The browser's helper processes end a little after the launcher and may still be writing
  # their caches: retry until the folder is gone, and never fail the test over it.
  [ -n "${E2E_KEEP:-}" ] || wait_until 30 rm -rf "$E2E_ROOT" 2>/dev/null || true
  exit "$status"
}
trap e2e_on_exit EXIT
cover_client_folders "$E2E_ROOT/client-folder-roots"
private_display_sockets

# On failure, a picture of the test display as it was, kept beside the build (outside the
# test's folder, which goes away) under a name that says which test and when.
save_screenshot() {
  [ -n "${E2E_DISPLAY:-}" ] || return 0
  local folder="$GAMELOGIN_BUILD_DIR/e2e-screenshots"
  local file
  file="$folder/$(basename "$0" .sh)-$(date -u +%Y%m%dT%H%M%SZ)-$$.png"
  if mkdir -p "$folder" && timeout 20 import -display "$E2E_DISPLAY" -window root "$file"; then
    echo "---- screenshot of the test display: $file"
  else
    echo "---- no screenshot of the test display could be taken"
  fi
}
on_cleanup() { E2E_CLEANUPS+=("$1"); }

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_until SECONDS COMMAND...: polls COMMAND every 100 ms until it succeeds. COMMAND runs
# anew on each poll, so a condition goes in a function; a "$(...)" in the arguments would
# be expanded once, before the first poll, and the loop would test a fixed string.
wait_until() {
  local limit=$1
  shift
  local deadline=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# start_xvfb [WIDTHxHEIGHT]: a private X display for this test, 1600x1000 unless told.
# Without -noreset the server resets whenever its last client leaves, and a poll (xdotool)
# between two program starts can catch it mid-reset: the program then cannot open the
# display, and the server may stop answering altogether.
start_xvfb() {
  local fdfile="$E2E_ROOT/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1600x1000}x24" -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
  local pid=$!
  on_cleanup "kill $pid 2>/dev/null; wait $pid 2>/dev/null"
  wait_until 30 test -s "$fdfile" || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$fdfile")"
  E2E_DISPLAY=$DISPLAY
}

# The launcher's folder below the temporary folder, and its files there.
launcher_temp() { echo "$TMPDIR/gamelogin-$(id -u)/"; }
launcher_log() { echo "$(launcher_temp)aa_updateself_4417zur_log.txt"; }
launcher_state() { echo "$(launcher_temp)aa_updateself_4417zur_param.ini"; }

log_has() { [ -f "$(launcher_log)" ] && grep -qF -- "$1" "$(launcher_log)"; }
wait_for_log() {
  local text=$1 limit=${2:-60}
  wait_until "$limit" log_has "$text" || fail "log line not seen: $text"
}

# copy_launcher NAME [PROGRAM]: a copy of the built program (default GAMELOGIN_BIN) under
# another file name; prints its path.
copy_launcher() {
  local path="$E2E_ROOT/bin/$1"
  cp "${2:-$GAMELOGIN_BIN}" "$path"
  chmod 755 "$path"
  echo "$path"
}

# start_launcher NAME [PROGRAM] [ARGS...]: starts a copy (see copy_launcher; an empty
# PROGRAM is the default) with ARGS and its output in $E2E_ROOT/stdout. Sets launcher to the
# copy's path and pid to its process id; the process is killed on clean-up.
start_launcher() {
  launcher=$(copy_launcher "$1" "${2:-}")
  "$launcher" "${@:3}" >"$E2E_ROOT/stdout" 2>&1 &
  pid=$!
  on_cleanup "kill $pid 2>/dev/null"
}

# Whether the process with this id has ended.
process_ended() { ! kill -0 "$1" 2>/dev/null; }

# xdotool's window search, bounded: on a busy machine one search was seen to hang until the
# test's time-out. Status 124 when it did not finish, else xdotool's (1: no such window).
# A window that goes away while xdotool walks the windows makes it stop with an X error
# (BadWindow) and a partial answer: such a search is made again.
search_windows() {
  local answer status
  for _ in 1 2 3 4 5; do
    status=0
    answer=$(timeout 10 xdotool search "$@" 2>&1) || status=$?
    if [[ $answer != *"X Error"* ]]; then
      grep -E '^[0-9]+$' <<<"$answer" || true
      return "$status"
    fi
  done
  return 1
}
# Whether the window asks to be left out of taskbars (the skin and the helper windows do).
skips_taskbar() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
# A window with exactly this title on the test display; of several (the skin carries the
# launcher's title too), the one with a taskbar entry.
window_with_title() {
  local ids window
  ids=$(search_windows --name "^$1\$") || true
  for window in $ids; do
    skips_taskbar "$window" || {
      echo "$window"
      return
    }
  done
  head -n1 <<<"$ids"
}
has_window_titled() { [ -n "$(window_with_title "$1")" ]; }
# Whether a window with exactly this title is shown, or none is (a search that did not
# finish answers neither).
visible() { [ -n "$(search_windows --onlyvisible --name "^$1\$")" ]; }
hidden() {
  local found status=0
  found=$(search_windows --onlyvisible --name "^$1\$") || status=$?
  [ "$status" -ne 124 ] && [ -z "$found" ]
}
wait_for_window() {
  local title=$1 limit=${2:-60}
  wait_until "$limit" has_window_titled "$title" || fail "no window titled $title"
  window_with_title "$title"
}

# press_keys WINDOW KEY...: focuses the window, then types real key presses (GTK ignores
# events sent to a window directly, and without a window manager nothing focuses it).
# "--sync" waits until the focus has arrived, for ever if another window of the program
# takes it back at once: the wait is bounded, and the keys go to the window regardless.
press_keys() {
  local window=$1
  shift
  timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key "$@"
}

# quit_through_close_button: clicks the login window's close button (where the layout put
# it, as the log tells) and confirms the quit question, whose default is Cancel.
quit_through_close_button() {
  local login closex closey prompt
  login=$(wait_for_window "4417Qelmara极速登录器")
  closex=$(sed -n 's/^closex=\([0-9]*\).*/\1/p' "$(launcher_log)" | tail -n1)
  closey=$(sed -n 's/^closey=\([0-9]*\).*/\1/p' "$(launcher_log)" | tail -n1)
  xdotool mousemove --window "$login" $((${closex:-866} + 10)) $((${closey:-161} + 10)) click 1
  prompt=$(wait_for_window 提示 30)
  press_keys "$prompt" Tab Return
}
