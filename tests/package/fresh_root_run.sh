#!/usr/bin/env bash
# The installed package as a player meets it, in the fresh root ROOT that scripts/test-package
# made and installed the package into (run by it, in a network namespace of its own), and
# then the portable archive unpacked in the player's home, where it updates in place:
#   fresh_root_run.sh ROOT BUILD-FOLDER PACKAGE.deb
set -euo pipefail
root=$1
build=$(cd "$2" && pwd)
deb=$3
export GAMELOGIN_BIN="$build/src/gamelogin" GAMELOGIN_BUILD_DIR="$build"
here=$(dirname "$0")
source "$here/../e2e/lib/common.sh"
source "$here/../e2e/lib/sim.sh"
source "$here/../e2e/lib/update.sh"

name=$(dpkg-deb -f "$deb" Package)
entry=$(ls "$root"/usr/share/applications/*.desktop)
exec_line=$(sed -n 's/^Exec=//p' "$entry")
seed="$root$exec_line"
[ -x "$seed" ] || fail "the menu entry's Exec names no program: $exec_line"
# The menu shows the entry's Icon from the icon theme: hicolor must have it at its sizes.
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16x16 24x24 32x32 48x48 64x64 128x128 256x256; do
  [ -f "$root/usr/share/icons/hicolor/$size/apps/$icon.png" ] || fail "no $size icon named $icon"
done
uid=1500
chroot "$root" useradd -m -u "$uid" player
copy="$root/home/player/.local/share/$name/$name"
player_log="$root/tmp/gamelogin-$uid/aa_updateself_4417zur_log.txt"
player_log_has() { [ -f "$player_log" ] && tr -d '\r' <"$player_log" | grep -qF -- "$1"; }
wait_for_player_log() {
  wait_until "${2:-90}" player_log_has "$1" || {
    [ -f "$player_log" ] && tr -d '\r' <"$player_log"
    cat "$E2E_ROOT/player.out"
    fail "log line not seen: $1"
  }
}

# As the desktop starts a menu entry: its Exec line, as the player, with a session's basics.
start_from_menu() {
  chroot --userspec="$uid:$uid" "$root" env -i HOME=/home/player USER=player LOGNAME=player \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/games LANG=C.UTF-8 DISPLAY="$DISPLAY" NO_AT_BRIDGE=1 \
    sh -c "exec $exec_line" >>"$E2E_ROOT/player.out" 2>&1 &
  started=$!
  # Its end (by stop_program's kill) is no news for the test's output.
  disown "$started"
  on_cleanup "kill -KILL $started 2>/dev/null"
}

start_xvfb
sim_start
sim_clear_log

echo "fresh root: first start from the menu entry"
start_from_menu
wait_for_player_log "program copy: the player's own copy ${copy#"$root"} runs and updates itself (started by the seed $exec_line, which the player cannot replace; the seed made it)"
wait_for_player_log "timer check login DownloadOk(show_web)"
login_page_loaded() { sim_log | grep -qF "GET /ravn/login/index.php"; }
wait_until 60 login_page_loaded || fail "the login page was not requested"
[ -n "$(program_pids "$copy")" ] || fail "the player's copy does not run"
[ -z "$(program_pids "$seed")" ] || fail "the seed still runs"
cmp -s "$seed" "$copy" || fail "the player's copy differs from the seed"
if command -v import >/dev/null && [ -n "${GAMELOGIN_SCREENSHOT:-}" ]; then
  import -window root "$GAMELOGIN_SCREENSHOT" || true
fi
stop_program "$copy"
wait_until 30 process_ended "$started" || fail "the launcher did not end"

echo "fresh root: an update published with gamelogin-publish"
site="$E2E_ROOT/site"
cp "$seed" "$E2E_ROOT/program"
printf 'build-1.0.9.0' >>"$E2E_ROOT/program"
"$build/tools/publish/gamelogin-publish" --key "$(signing_key)" --version 1.0.9.0 \
  --url "http://127.0.0.1:18418/builds/$name-1.0.9.0" --policy 2 --out "$site" \
  "$E2E_ROOT/program" >/dev/null || fail "publishing failed"
sim_set "builds-dir=$site" "version-page=$site/loginver.html"
start_from_menu
wait_for_player_log "the seed kept it"
wait_for_player_log "restartWithBatKillCopy(1):"
wait_until 90 cmp -s "$copy" "$site/$name-1.0.9.0" || fail "the player's copy was not updated"
wait_for_player_log "版本检查通过,并且修改配置文件:$(cut -d'|' -f2 "$site/loginver.html"):" 120
[ -n "$(program_pids "$copy")" ] || fail "the updated copy does not run"
[ -z "$(chroot "$root" dpkg --verify "$name")" ] || fail "the seed changed: $(chroot "$root" dpkg --verify "$name")"
stop_program "$copy"

echo "fresh root: apt remove"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}')
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "$name" >/dev/null
status=$(chroot "$root" dpkg-query -W -f='${db:Status-Abbrev}' "$name" 2>/dev/null || true)
[ -z "$status" ] || [ "${status:0:2}" = "un" ] || fail "the package is still known to dpkg: $status"
for file in $files; do
  [ ! -e "$root$file" ] || fail "left behind: $file"
done
[ ! -e "$root/usr/share/doc/$name" ] || fail "left behind: /usr/share/doc/$name"

echo "fresh root: the portable archive, unpacked in the player's home"
archive=$(ls -t "$build"/*-portable-*.tar.gz | head -n1)
chroot --userspec="$uid:$uid" "$root" mkdir -p /home/player/games
tar xzf "$archive" -C "$root/home/player/games" --no-same-owner
chroot "$root" chown -R player:player /home/player/games
portable=$(ls "$root"/home/player/games/*/games/"$name")
: >"$player_log"
exec_line=${portable#"$root"}
start_from_menu
wait_for_player_log "program copy: $exec_line runs where it is and updates itself there (the player can replace it)"
wait_until 90 cmp -s "$portable" "$site/$name-1.0.9.0" || fail "the unpacked program was not updated"
wait_for_player_log "版本检查通过,并且修改配置文件:$(cut -d'|' -f2 "$site/loginver.html"):" 120
[ -n "$(program_pids "$portable")" ] || fail "the updated program does not run"
stop_program "$portable"
echo "ok: installed, started from the menu, copied per player, updated, removed; the archive updates in place"
