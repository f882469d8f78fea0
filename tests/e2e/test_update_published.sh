#!/usr/bin/env bash
# A build published with gamelogin-publish and served as it wrote it: a running launcher
# reads the version page, downloads and verifies the signed build, installs it and restarts
# into it, and the new launcher finds the page's checksum to be its own.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/update.sh"
start_xvfb

site="$E2E_ROOT/site"
publish() {
  "$GAMELOGIN_BUILD_DIR/tools/publish/gamelogin-publish" --key "$(signing_key)" --version 1.0.9.0 \
    --url "http://127.0.0.1:18418/builds/gamelogin-1.0.9.0" --policy 2 \
    --server-info "http://127.0.0.1:18417/ravn/api/serverinfo.php?zoneid=%s" \
    --out "$site" "$1" >"$E2E_ROOT/publish.out" 2>&1
}

# A program that names no launcher is refused: no launcher would install it.
cp "$(type -P true)" "$E2E_ROOT/other-program"
! publish "$E2E_ROOT/other-program" || fail "a program that names no launcher was published"
grep -q "names no launcher" "$E2E_ROOT/publish.out" || fail "no reason: $(cat "$E2E_ROOT/publish.out")"
[ ! -e "$site" ] || fail "the refused program left files: $(ls -A "$site")"

cp "$GAMELOGIN_BIN" "$E2E_ROOT/program"
printf 'build-1.0.9.0' >>"$E2E_ROOT/program"
publish "$E2E_ROOT/program" || fail "publishing failed: $(cat "$E2E_ROOT/publish.out")"
grep -qF "for operator 4417, edition 5" "$E2E_ROOT/publish.out" ||
  fail "the tool does not name the launcher: $(cat "$E2E_ROOT/publish.out")"
published="$site/gamelogin-1.0.9.0"
checksum=$(cut -d'|' -f2 "$site/loginver.html")

sim_start --builds-dir "$site" --version-page "$site/loginver.html"
start_launcher "gl-pub$$"
first=$pid
on_cleanup "stop_program '$launcher'"

wait_for_log "版本检查有差异:$checksum:"
wait_for_log "新版本下载完成:$checksum:$checksum"
wait_until 60 cmp -s "$launcher" "$published" || fail "the program file was not replaced"
wait_for_log "版本检查通过,并且修改配置文件:$checksum:" 120
wait_until 30 process_ended "$first" || fail "the old launcher still runs"
wait_for_program "$launcher" >/dev/null
sim_log | grep -q "GET /builds/gamelogin-1.0.9.0" || fail "the build was not fetched from the site"
echo "ok: the published build replaced the running launcher"
