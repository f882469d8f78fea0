# Helpers for the self-update tests. Source after common.sh and sim.sh.
#   start_with_new_build NAME POLICY
#                              starts a copy of the program that is offered a newer build
#   new_build PATH MARKER      a newer signed build: the program with MARKER appended
#   broken_build PATH          a signed build for this launcher that exits with status 1 at once
#   program_pids PATH          ids of the processes that run the program file PATH
#   wait_for_program PATH      waits until a process runs PATH; prints its id
#   stop_program PATH          kills every process that runs PATH (clean-up)
#   no_update_temp_files       whether the update temp files are all gone

# The key that signed the built program, so that the copy under test accepts the build.
signing_key() {
  local key
  key=$(sed -n 's/^GAMELOGIN_SIGNING_KEY:FILEPATH=//p' "$GAMELOGIN_BUILD_DIR/CMakeCache.txt")
  echo "${key:-$GAMELOGIN_BUILD_DIR/signing/gamelogin-signing-key.pem}"
}

new_build() {
  local path=$1 marker=$2 size
  size=$(stat -c %s "$GAMELOGIN_BIN")
  # Drop the program's signature trailer (120 bytes) and the launcher it names (52 bytes
  # before it), add the marker, sign again (with a stamp of now, not lower than the
  # program's own; the signer names the launcher again).
  local strip=0
  if [ "$(tail -c 16 "$GAMELOGIN_BIN")" = "GAMELOGIN-SIG-V2" ]; then
    strip=120
    if [ "$(tail -c 136 "$GAMELOGIN_BIN" | head -c 16)" = "GAMELOGIN-FOR-V1" ]; then
      strip=172
    fi
  fi
  head -c $((size - strip)) "$GAMELOGIN_BIN" >"$path"
  printf '%s' "$marker" >>"$path"
  "$GAMELOGIN_BUILD_DIR/tools/signer/gamelogin-sign" --key "$(signing_key)" "$path" ||
    fail "cannot sign the new build"
}

broken_build() {
  local path=$1 target="$E2E_ROOT/target.bin"
  # Any program carries its launcher's name once it has the program's target section.
  objcopy -O binary --only-section=.gamelogin_target "$GAMELOGIN_BIN" "$target" ||
    fail "the program has no target section"
  cp /bin/false "$path"
  objcopy --add-section ".gamelogin_target=$target" "$path" || fail "cannot name the launcher"
  "$GAMELOGIN_BUILD_DIR/tools/signer/gamelogin-sign" --key "$(signing_key)" "$path" ||
    fail "cannot sign the broken build"
}

program_pids() {
  local proc
  for proc in /proc/[0-9]*; do
    if [ "$(readlink "$proc/exe" 2>/dev/null)" = "$1" ]; then
      echo "${proc#/proc/}"
    fi
  done
}

has_program_process() { [ -n "$(program_pids "$1")" ]; }

wait_for_program() {
  wait_until "${2:-60}" has_program_process "$1" || fail "no process runs $1"
  program_pids "$1" | head -n1
}

stop_program() {
  local pid
  for pid in $(program_pids "$1"); do
    kill -KILL "$pid" 2>/dev/null || true
  done
}

# The update temp files of the launcher's client that are still there.
update_temp_files() { find "$(launcher_temp)" -maxdepth 1 -name 'aa_*.zur_4417.quorix.tmp'; }
no_update_temp_files() { [ -z "$(update_temp_files)" ]; }

# start_with_new_build NAME POLICY: the simulator offers a newer signed build (marker
# "build-1.0.9.0", in $E2E_ROOT/builds/new) with restart POLICY, and a copy of the program
# named NAME starts (see start_launcher: sets launcher and pid). NAME must be short and the
# test's own: the install script stops every process of this program name.
start_with_new_build() {
  local name=$1 policy=$2
  mkdir "$E2E_ROOT/builds"
  new_build "$E2E_ROOT/builds/new" "build-1.0.9.0"
  sim_start --builds-dir "$E2E_ROOT/builds" --version 1.0.9.0 --build new --policy "$policy"
  start_launcher "$name"
  on_cleanup "stop_program '$launcher'"
}
