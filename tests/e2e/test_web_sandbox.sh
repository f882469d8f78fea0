#!/usr/bin/env bash
# The pages run in a sandboxed web process that sees none of the player's files, and the
# launcher checks that it does; where the sandbox cannot start, or the display has no socket
# file it could reach, the pages still load and one log line says that they run without it.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
sim_start

# start_own_xvfb NAME ARGS...: an X server with these listening options; prints its display.
# The tests' network namespaces share one /tmp: a server that also listens on an abstract
# socket may take a display number whose socket file another test's server made, so this
# test uses servers with one kind of socket each.
start_own_xvfb() {
  local fdfile="$E2E_ROOT/display-$1"
  shift
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -noreset "$@" 3>"$fdfile" >/dev/null 2>&1 &
  local xvfb_pid=$!
  on_cleanup "kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null"
  wait_until 30 test -s "$fdfile" || fail "Xvfb ($*) did not start"
  echo ":$(head -n1 "$fdfile")"
}

# The confined web process below the launcher with this pid (the sandbox's own bwrap
# processes carry the engine's program name in their command lines, not as their name).
confined_web_process() {
  local p ancestor
  for p in $(pgrep -x WebKitWebProces); do
    ancestor=$p
    while [ "$ancestor" -gt 1 ]; do
      ancestor=$(awk '{print $4}' "/proc/$ancestor/stat" 2>/dev/null) || break
      if [ "$ancestor" = "$1" ] && grep -q '^Seccomp:[[:space:]]*2' "/proc/$p/status"; then
        echo "$p"
        return 0
      fi
    done
  done
  return 1
}

# Reached through its socket file alone: the launcher and its web process meet the same server.
file_only=$(start_own_xvfb file-only -nolisten tcp -nolisten local)
export DISPLAY=$file_only

if ! bwrap --unshare-all --die-with-parent --ro-bind / / true 2>/dev/null; then
  echo "skipping the sandboxed run: bubblewrap cannot make namespaces on this machine"
else
  echo "player's secret" >"$HOME/secret.txt"
  DISPLAY=$file_only start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
  wait_for_log "web process sandboxed (own process namespace, system call filter)"
  wait_for_log "login DownloadOk[4,"
  web=$(confined_web_process "$pid") || fail "no sandboxed web process below the launcher"
  # Seen from inside: none of the player's files, the launcher's log or the cookie store.
  for path in "$HOME/secret.txt" "$(launcher_log)" "$XDG_DATA_HOME/gamelogin/cookies.sqlite"; do
    [ -e "$path" ] || fail "$path missing outside the sandbox"
    [ -e "/proc/$web/root$path" ] && fail "the web process sees $path"
  done
  kill "$pid"
  wait_until 30 process_ended "$pid" || fail "the launcher did not end"
fi

# A machine whose kernel refuses the namespaces: bubblewrap fails as it does there.
mkdir -p "$E2E_ROOT/nobwrap"
printf '#!/bin/sh\necho "bwrap: No permissions to create new namespace" >&2\nexit 1\n' \
  >"$E2E_ROOT/nobwrap/bwrap"
chmod 755 "$E2E_ROOT/nobwrap/bwrap"
rm -f "$(launcher_log)"
PATH="$E2E_ROOT/nobwrap:$PATH" start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
wait_for_log "web process sandbox off (bubblewrap cannot make its namespaces: bwrap: No permissions to create new namespace); the pages run without it"
wait_for_log "login DownloadOk[4,"
[ "$(grep -c 'web process sandbox' "$(launcher_log)")" = 1 ] || fail "more than one sandbox line"
kill "$pid"
wait_until 30 process_ended "$pid" || fail "the launcher did not end"

# A display reached through its abstract socket alone: the socket file of its number is
# missing or another server's. A sandboxed web process could not draw on it, and the engine
# would end the launcher.
display=$(start_own_xvfb abstract-only -nolisten tcp -nolisten unix)
rm -f "$(launcher_log)"
DISPLAY=$display start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
socket="/tmp/.X11-unix/X${display#:}"
told_off() {
  log_has "web process sandbox off (the display $display has no socket file $socket); the pages run without it" ||
    log_has "web process sandbox off (the socket file $socket is not the one of the display $display); the pages run without it"
}
wait_until 60 told_off || fail "no sandbox-off line for $display: $(grep -a 'web process' "$(launcher_log)")"
wait_for_log "login DownloadOk[4,"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
