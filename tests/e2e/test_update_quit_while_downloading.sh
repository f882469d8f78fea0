#!/usr/bin/env bash
# A build that arrives slowly keeps the login window disabled while the progress window
# shows; the player can still quit: the tray menu's exit asks (Cancel lets the download
# go on), and closing the progress window from the window manager asks too (OK quits).
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/update.sh"
source "$(dirname "$0")/lib/desktop.sh"
source "$(dirname "$0")/lib/tray.sh"
start_xvfb
start_window_manager mutter
start_tray

mkdir "$E2E_ROOT/builds"
new_build "$E2E_ROOT/builds/new" "build-1.0.9.0"
sim_start --builds-dir "$E2E_ROOT/builds" --version 1.0.9.0 --build new --policy 2 \
  --build-rate 20000
start_launcher "gl-quit$$"
on_cleanup "stop_program '$launcher'"

wait_for_window 自动更新 120 >/dev/null
wait_until 60 visible 自动更新 || fail "the progress window is not shown"
log_has "开始下载:" || fail "no download runs"

# The tray menu's fifth item is the exit.
pick_tray_item 5
wait_until 30 visible 提示 || fail "the tray's exit did not ask"
prompt=$(window_with_title 提示)
press_keys "$prompt" Return
wait_until 30 hidden 提示 || fail "Cancel did not close the prompt"
kill -0 "$pid" || fail "Cancel ended the launcher"
log_has "下载结束:" && fail "the download did not go on"

# The window manager's close, as its close button and Alt+F4 send it. Not typed as Alt+F4:
# once the prompt is gone the launcher brings its skin to the front, and the keys could
# reach the skin, whose close ends the launcher without asking.
progress=$(search_windows --onlyvisible --name "^自动更新\$" | head -n1)
"$GAMELOGIN_CLOSE_WINDOW" "$progress"
wait_until 30 visible 提示 || fail "closing the progress window did not ask"
prompt=$(window_with_title 提示)
press_keys "$prompt" Tab Return
wait_until 30 process_ended "$pid" || fail "OK did not end the launcher"
cmp -s "$launcher" "$GAMELOGIN_BIN" || fail "the program changed"
echo "ok: the player quit while a build was downloading"
