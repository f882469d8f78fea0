# Shared helpers for end-to-end tests that need the operator simulator.
# Source this file (SIM_LOGIN_URL is the simulator's login page), then:
#   sim_start [flags...]   start it on the default loopback ports (18417, 18418) and wait
#                          until both are bound; sets SIM_PID and SIM_OUT (its output file)
#                          and stops it when the shell exits
#   sim_set name=value...  change settings at run time (flags without "--")
#   sim_log                print the request log; sim_clear_log empties it
#   sim_stop               stop it (SIGTERM, then SIGKILL after a generous wait)
# Needs GAMELOGIN_BUILD_DIR (set by CTest) and curl.

SIM_BIN="${SIM_BIN:-${GAMELOGIN_BUILD_DIR:?GAMELOGIN_BUILD_DIR is not set}/tools/operator-sim/operator-sim}"
SIM_CONTROL="http://127.0.0.1:18417/__sim"
# The login page the launcher loads first.
SIM_LOGIN_URL="http://127.0.0.1:18417/ravn/login/index.php"
SIM_PID=""
SIM_OUT=""
SIM_DIR=""

# Runs sim_stop on exit, after whatever exit trap the test had set before.
_sim_register_cleanup() {
  local previous=""
  if [[ -n "$(trap -p EXIT)" ]]; then
    eval "set -- $(trap -p EXIT)"
    previous="$3"
  fi
  if [[ "$previous" != *sim_stop* ]]; then
    # Keep the exit status for the earlier trap: it reports and passes on a failure. Without
    # "set +e" a failed test's status would end the trap before the earlier one runs, and
    # its clean-ups (the X server, window managers) would outlive the test.
    trap "_sim_status=\$?; set +e; sim_stop; (exit \$_sim_status); ${previous:-:}" EXIT
  fi
}

# Polls until the output file holds the listening line or the process ended.
# Returns 0 when listening, 3 when the ports were taken, 1 otherwise.
_sim_wait_listening() {
  local deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    if grep -q '^operator-sim listening on ' "$SIM_OUT" 2>/dev/null; then
      return 0
    fi
    if ! kill -0 "$SIM_PID" 2>/dev/null; then
      local status=0
      wait "$SIM_PID" || status=$?
      SIM_PID=""
      ((status == 3)) && return 3
      return 1
    fi
    sleep 0.1
  done
  return 1
}

sim_start() {
  if [[ -n "$SIM_PID" ]]; then
    echo "sim_start: already running (pid $SIM_PID)" >&2
    return 1
  fi
  SIM_DIR="$(mktemp -d "${TMPDIR:-/tmp}/operator-sim.XXXXXX")"
  SIM_OUT="$SIM_DIR/output.txt"
  _sim_register_cleanup
  # The ports are shared by everyone on the machine: while another run holds them, wait.
  local deadline=$((SECONDS + 240)) result
  while true; do
    : >"$SIM_OUT"
    "$SIM_BIN" "$@" >"$SIM_OUT" 2>&1 &
    SIM_PID=$!
    result=0
    _sim_wait_listening || result=$?
    if ((result == 0)); then
      return 0
    fi
    if ((result != 3 || SECONDS >= deadline)); then
      echo "sim_start: operator-sim did not start; its output:" >&2
      cat "$SIM_OUT" >&2
      sim_stop
      return 1
    fi
    sleep 1
  done
}

sim_stop() {
  if [[ -n "$SIM_PID" ]] && kill -0 "$SIM_PID" 2>/dev/null; then
    kill -TERM "$SIM_PID" 2>/dev/null || true
    local deadline=$((SECONDS + 30))
    while kill -0 "$SIM_PID" 2>/dev/null && ((SECONDS < deadline)); do
      sleep 0.1
    done
    if kill -0 "$SIM_PID" 2>/dev/null; then
      echo "sim_stop: operator-sim ignored SIGTERM, killing it" >&2
      kill -KILL "$SIM_PID" 2>/dev/null || true
    fi
    wait "$SIM_PID" 2>/dev/null || true
  fi
  SIM_PID=""
  if [[ -n "$SIM_DIR" && -z "${SIM_KEEP_OUTPUT:-}" ]]; then
    rm -rf "$SIM_DIR"
    SIM_DIR=""
  fi
}

sim_set() {
  local args=() pair
  for pair in "$@"; do
    args+=(--data-urlencode "$pair")
  done
  curl -sS --fail -G "${args[@]}" "$SIM_CONTROL/set" >/dev/null
}

sim_log() { curl -sS --fail "$SIM_CONTROL/log"; }

sim_clear_log() { curl -sS --fail "$SIM_CONTROL/clear-log" >/dev/null; }
