#!/usr/bin/env bash
# The operator simulator serves every page the launcher fetches and misbehaves on request.
# No display needed: it is driven with curl.
set -euo pipefail
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/sim.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/builds"
printf '123456789' >"$work/builds/launcher-new" # CRC-32 check value: cbf43926
printf 'not for download' >"$work/secret"
ln -s "$work/secret" "$work/builds/linked"

login=http://127.0.0.1:18417
res=http://127.0.0.1:18418
failures=0
check() { # check DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@"; then
    echo "ok: $what"
  else
    echo "FAILED: $what"
    failures=$((failures + 1))
  fi
}
status_of() { curl -s -o /dev/null -w '%{http_code}' "$@" || true; }
contains() { grep -qF -- "$2" <<<"$1"; }

if "$SIM_BIN" --bind 0.0.0.0 >"$work/refused.txt" 2>&1; then
  check "a non-loopback bind address is refused" false
else
  check "a non-loopback bind address is refused" grep -q 'loopback addresses only' "$work/refused.txt"
fi

sim_start --builds-dir "$work/builds" --version 1.0.9.0 --build launcher-new \
  --fail /ravn/login/index.php=500:2 --drop /ravn/api/adreport.php=1

# A second simulator must not share the ports: the kernel would hand it some of this one's
# connections, and a run would get pages of another run's settings.
rc=0
timeout 20 "$SIM_BIN" --auto-login intruder >"$work/second.txt" 2>&1 || rc=$?
check "a second simulator on the held ports ends with the bind status (got $rc)" test "$rc" = 3

# Login page: two injected errors, then the real page.
codes="$(status_of $login/ravn/login/index.php) $(status_of $login/ravn/login/index.php) $(status_of $login/ravn/login/index.php)"
check "login page answers 500 twice, then 200 (got $codes)" test "$codes" = "500 500 200"
page="$(curl -sS $login/ravn/login/index.php)"
check "login page has the account field" contains "$page" 'id="loginexeaccount"'

# Logging in posts the form and lands on the server list at the login page's address.
location="$(curl -sS -o /dev/null -w '%{redirect_url}' -d 'loginexeaccount=bob&password=pw' $login/ravn/login/index.php)"
check "login redirects to the server list without the password ($location)" \
  test "$location" = "$login/ravn/login/index.php?account=bob"
page="$(curl -sS "$location")"
check "server list links to zone 12" contains "$page" "$login/ravn/game/game_gameboot.php?zoneid=12&amp;uid=bob"
check "server list keeps the account field" contains "$page" 'value="bob"'
check "server list offers the AIR start" contains "$page" 'game_airgameboot.php?'

page="$(curl -sS --fail "$login/ravn/game/game_gameboot.php?zoneid=12&uid=bob&sign=demo&exeparam_showlogin=5")"
for part in 'client_command.html?' "'screen=1024*768'" "'screen=full'" "'screen=0*0'" "'restart=1'" \
  '&playername=' "$login/ravn/login/index.php" 'Qelmara 12区'; do
  check "game page has $part" contains "$page" "$part"
done
check "AIR start page answers" test "$(status_of "$login/ravn/game/game_airgameboot.php?pid=1&qid=2&thisdomain=s1")" = 200

xml="$(curl -sS "$login/ravn/api/serverinfo.php?zoneid=12")"
check "server info confirms zone 12" contains "$xml" '<code>1</code>'
check "server info names zone 12" contains "$xml" '<server_name>Qelmara 12区</server_name>'
xml="$(curl -sS "$login/ravn/api/serverinfo.php?zoneid=99")"
check "server info rejects an unknown zone" contains "$xml" '<code>0</code>'

# Ad report: the first request loses its connection, the second is answered.
rc=0
curl -sS -o /dev/null $login/ravn/api/adreport.php 2>/dev/null || rc=$?
check "first ad report gets no answer (curl exit $rc)" test "$rc" = 52
check "second ad report is answered" test "$(curl -sS $login/ravn/api/adreport.php)" = ok
log="$(sim_log)"
check "log shows both ad reports, the first dropped" \
  test "$(grep -c 'GET /ravn/api/adreport.php' <<<"$log")" = 2 -a \
  "$(grep -c 'GET /ravn/api/adreport.php \[drop\]' <<<"$log")" = 1
check "log shows the injected errors" test "$(grep -c 'GET /ravn/login/index.php \[fail 500\]' <<<"$log")" = 2
check "the same lines go to standard output" grep -q 'GET /ravn/api/adreport.php \[drop\]' "$SIM_OUT"
sim_clear_log
check "the log can be cleared" test -z "$(sim_log)"

# Flash check: by default the page's own detection decides (no fixed report), with the
# switch it reports an old player whatever it finds.
page="$(curl -sS "$res/ravnwd/checkflashver.html?agent=4417")"
check "flash check page has no fixed report by default" contains "$page" 'var report = "";'
sim_set flash-old=1
page="$(curl -sS "$res/ravnwd/checkflashver.html?agent=4417")"
check "flash check page reports an old player" contains "$page" 'fls_v=11.2.202\u0026fls_rv=WIN%2011,2,202,235\u0026fls_has=1'

# Version page: built from the flags, then from a file that is re-read on each request.
page="$(curl -sS "$res/ravnwd/4417/loginver.html?cldver=1_2")"
check "version page announces the build ($page)" test "$page" = \
  "1.0.9.0|cbf43926|0|$res/builds/launcher-new|0|$login/ravn/api/serverinfo.php?zoneid=%s"
echo '"1.0.9.1|00000000|2|x|y"' >"$work/ver.txt"
sim_set "version-page=$work/ver.txt"
check "version page comes from the file" test "$(curl -sS "$res/ravnwd/4417/loginver.html")" = '"1.0.9.1|00000000|2|x|y"'
echo '1.0.9.2|0|0|z' >"$work/ver.txt"
check "version page file is re-read" test "$(curl -sS "$res/ravnwd/4417/loginver.html")" = '1.0.9.2|0|0|z'

# Builds: plain names in the folder only.
check "a build is served" test "$(curl -sS --fail "$res/builds/launcher-new")" = 123456789
for target in '/builds/../secret' '/builds/..%2Fsecret' '/builds/%2E%2E%2Fsecret' '/builds/linked' \
  '/builds/.' '/builds/missing'; do
  code="$(status_of --path-as-is "$res$target")"
  check "$target is refused ($code)" test "$code" != 200 -a "$code" != 000
done

# Run-time switches: a stall is held, a later request gets through; bad settings are refused.
sim_set stall=/ravn/login/index.php=1 stall-ms=60000
rc=0
curl -sS -m 2 -o /dev/null $login/ravn/login/index.php 2>/dev/null || rc=$?
check "a stalled request gets no answer in time (curl exit $rc)" test "$rc" = 28
check "the next request is answered" test "$(status_of $login/ravn/login/index.php)" = 200
check "a bad setting is refused" test "$(status_of -G --data-urlencode 'fail=/x=abc' "$login/__sim/set")" = 400
check "an unknown setting is refused" test "$(status_of "$login/__sim/set?nonsense=1")" = 400

# A stalled request must not hold up the stop.
sim_set stall=/ravnwd/checkflashver.html=1
(curl -s -m 120 -o /dev/null "$res/ravnwd/checkflashver.html" || true) &
deadline=$((SECONDS + 60))
until grep -q 'checkflashver.html \[stall\]' <<<"$(sim_log)" || ((SECONDS >= deadline)); do
  sleep 0.1
done
sim_stop_and_check() {
  local output="$SIM_OUT"
  SIM_KEEP_OUTPUT=1 sim_stop
  grep -q '^operator-sim stopped$' "$output"
}
check "operator-sim stops cleanly on SIGTERM" sim_stop_and_check
wait

((failures == 0)) || {
  echo "$failures check(s) failed"
  exit 1
}
echo "all checks passed"
