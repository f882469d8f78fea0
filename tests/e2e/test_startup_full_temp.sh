#!/usr/bin/env bash
# A full temporary file system at start: the log cannot be written, which the launcher says
# once on standard error, and it goes on to show the login window.
source "$(dirname "$0")/lib/common.sh"
# The test's own mount namespace (common.sh) takes the small file system.
if [ -z "$E2E_MOUNT_NAMESPACE" ] || ! mount -t tmpfs -o size=256k tmpfs "$TMPDIR" 2>/dev/null; then
  echo "skipped: no mount namespace for a small file system here"
  exit 0
fi
on_cleanup "umount '$TMPDIR'"
dd if=/dev/zero of="$TMPDIR/filler" bs=4k 2>/dev/null || true
start_xvfb

start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
told() { grep -qF "gamelogin: cannot write the log $(launcher_log): No space left on device; going on without it" "$E2E_ROOT/stdout"; }
wait_until 60 told || fail "the full file system was not reported: $(cat "$E2E_ROOT/stdout")"
wait_for_window "4417Qelmara极速登录器" >/dev/null
visible 4417Qelmara极速登录器 || fail "the login window is not shown"
[ "$(grep -c 'cannot write the log' "$E2E_ROOT/stdout")" = 1 ] || fail "told more than once"
kill -0 "$pid" || fail "the launcher ended"
echo "ok"
