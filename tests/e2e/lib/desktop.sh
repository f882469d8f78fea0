# The desktops players run, on the test's own X display: GNOME's window manager (mutter),
# KDE's (kwin_x11) or none, a panel that reserves the top of the screen, and the launcher's
# windows as the window manager sees them. Source after common.sh, call start_xvfb first.

# A private session bus for the window manager and the launcher. It starts no services on
# demand: a window manager that asks for one (KWin its shortcut daemon) while it holds the X
# server would wait for a program that cannot reach the display, and hang.
start_session_bus() {
  cat >"$E2E_ROOT/session-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$E2E_ROOT</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  local out
  out=$(dbus-daemon --config-file="$E2E_ROOT/session-bus.conf" --fork --print-address=1 \
    --print-pid=1)
  DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$out")
  export DBUS_SESSION_BUS_ADDRESS
  on_cleanup "kill $(sed -n 2p <<<"$out") 2>/dev/null"
}

# start_fake_service NAME: runs the stand-in tests/e2e/tools/NAME.py for a desktop service on
# the session bus and waits until it says "ready". Lines written to file descriptor 7 are
# its commands; FAKE_SERVICE_OUT names the file with what it reports.
start_fake_service() {
  local name=$1
  mkfifo "$E2E_ROOT/$name.in"
  FAKE_SERVICE_OUT="$E2E_ROOT/$name.out"
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../tools/$name.py" <"$E2E_ROOT/$name.in" \
    >"$FAKE_SERVICE_OUT" 2>&1 &
  on_cleanup "kill $! 2>/dev/null"
  exec 7>"$E2E_ROOT/$name.in"
  wait_until 30 fake_service_says ready || fail "$name did not start: $(cat "$FAKE_SERVICE_OUT")"
}
fake_service_says() { grep -q "$1" "$FAKE_SERVICE_OUT"; }

wm_running() { timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# start_window_manager mutter|kwin|none: the window manager on $DISPLAY, with its own bus.
start_window_manager() {
  WM=$1
  [ "$WM" = none ] && return 0
  start_session_bus
  case "$WM" in
    mutter) mutter --x11 --replace --sm-disable >"$E2E_ROOT/wm.log" 2>&1 & ;;
    # Without OpenGL on the virtual display KWin composites with XRender.
    kwin) KWIN_COMPOSE=X kwin_x11 --replace >"$E2E_ROOT/wm.log" 2>&1 & ;;
    *) fail "unknown window manager $WM" ;;
  esac
  local wm_pid=$!
  on_cleanup "kill $wm_pid 2>/dev/null; wait $wm_pid 2>/dev/null"
  wait_until 90 wm_running || {
    cat "$E2E_ROOT/wm.log"
    fail "$WM did not start"
  }
}

workarea_top_is() { timeout 5 xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, $1,"; }

# start_panel HEIGHT: a dock along the top edge whose strut reserves HEIGHT rows; waits
# until the window manager has taken it off the work area.
start_panel() {
  "${GAMELOGIN_FAKE_PANEL:?GAMELOGIN_FAKE_PANEL must name the panel program}" "$1" \
    >"$E2E_ROOT/panel.out" 2>&1 &
  local panel_pid=$!
  on_cleanup "kill $panel_pid 2>/dev/null"
  wait_until 30 grep -qs ready "$E2E_ROOT/panel.out" || fail "the panel did not start"
  wait_until 30 workarea_top_is "$1" || fail "the work area ignores the panel: $(xprop -root _NET_WORKAREA)"
}

# "X Y WIDTH HEIGHT" of a window's own area on the screen.
window_geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# Mapped (shown or minimised by a window manager), as opposed to hidden.
shown() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable" || iconic "$1"; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: Iconic"; }
not_iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q "window state: Normal"; }

window_role() { xprop -id "$1" WM_WINDOW_ROLE 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }
window_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }

# The skin: the window of the launcher's title whose role is the background layer's.
skin_window() {
  local w
  for w in $(search_windows --name "^$1\$"); do
    [ "$(window_role "$w")" = DLGBG ] && echo "$w" && return
  done
}
# Whether the skin is there with the launcher's title (call it through wait_until: the skin
# takes the title only once the window manager has taken on the login window).
skin_shown() { test -n "$(skin_window "$LAUNCHER_TITLE")"; }

# Shown windows of the process that have a taskbar entry of their own.
taskbar_entries() {
  local w
  for w in $(search_windows --onlyvisible --pid "$1"); do
    skips_taskbar "$w" || echo "$w"
  done
}

pointer_at() { [ "$(xdotool getmouselocation | sed 's/ screen.*//')" = "x:$1 y:$2" ]; }

pointer_free() { ! "$GAMELOGIN_POINTER_GRABBED"; }

# drag WINDOW X Y DX DY: presses the first button at (X, Y) in the window, moves the pointer
# by (DX, DY) in steps and releases it. No "--sync" on the moves: it waits for ever when the
# pointer does not move (already there, or stopped by the screen's edge). Over once the
# window manager has let go of the pointer: a busy one holds it a while after the release,
# and a click made meanwhile goes to it.
drag() {
  local window=$1 x=$2 y=$3 dx=$4 dy=$5 at i
  read -r -a at <<<"$(window_geometry "$window")"
  xdotool mousemove "$((at[0] + x))" "$((at[1] + y))"
  wait_until 10 pointer_at "$((at[0] + x))" "$((at[1] + y))" || fail "the pointer did not move"
  xdotool mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove_relative -- $((dx / 10)) $((dy / 10))
  done
  xdotool mouseup 1
  wait_until 30 pointer_free || fail "the window manager keeps the pointer after a drag"
}

LAUNCHER_TITLE="4417Qelmara极速登录器"
SKIN_WIDTH=1219
SKIN_HEIGHT=751

# Skin and login window lie on each other, whole, within a pixel.
skin_and_login_together() {
  local skin login
  read -r -a skin <<<"$(window_geometry "$SKIN")"
  read -r -a login <<<"$(window_geometry "$LOGIN")"
  [ "${skin[2]}" = "$SKIN_WIDTH" ] && [ "${skin[3]}" = "$SKIN_HEIGHT" ] &&
    [ "${login[2]}" = "$SKIN_WIDTH" ] && [ "${login[3]}" = "$SKIN_HEIGHT" ] &&
    ((${skin[0]} - ${login[0]} <= 1 && ${login[0]} - ${skin[0]} <= 1)) &&
    ((${skin[1]} - ${login[1]} <= 1 && ${login[1]} - ${skin[1]} <= 1))
}

expect_together() {
  wait_until 30 skin_and_login_together ||
    fail "$1: skin $(window_geometry "$SKIN"), login window $(window_geometry "$LOGIN")"
}

# check_login_windows WM: the skin and the login window under the window manager WM, through
# drags in the middle of the screen and against its edges. Sets SKIN and LOGIN.
check_login_windows() {
  local wm=$1
  wait_for_log "call LoginWeb:$SIM_LOGIN_URL"
  wait_until 60 skin_shown || fail "no skin window"
  SKIN=$(skin_window "$LAUNCHER_TITLE")
  LOGIN=$(wait_for_window "$LAUNCHER_TITLE")
  [ "$SKIN" != "$LOGIN" ] || fail "the login window is not told from the skin"
  expect_together "after the start under $wm"

  # The name a taskbar shows for the login window is the launcher's title itself: window
  # managers that number windows of one name (KWin's "<2>") count the skin second.
  ! xprop -id "$LOGIN" _NET_WM_VISIBLE_NAME 2>/dev/null | grep -q "<" ||
    fail "the login window is shown as $(xprop -id "$LOGIN" _NET_WM_VISIBLE_NAME)"
  skips_taskbar "$SKIN" || fail "the skin has a taskbar entry: $(window_state "$SKIN")"
  window_state "$SKIN" | grep -q _NET_WM_STATE_SKIP_PAGER || fail "the skin is in the pager"
  skips_taskbar "$LOGIN" && fail "the login window has no taskbar entry"
  [ "$(taskbar_entries "$pid" | wc -l)" = 1 ] || fail "taskbar entries: $(taskbar_entries "$pid")"
  ! window_state "$SKIN" | grep -q MAXIMIZED || fail "the skin was maximised"
  ! window_state "$LOGIN" | grep -q MAXIMIZED || fail "the login window was maximised"

  # A point of the skin outside the login window's controls.
  drag "$SKIN" 300 150 200 100
  expect_together "after a drag"
  # Past the left edge, then past the bottom, then up against the top of the screen.
  drag "$SKIN" 300 150 -700 0
  expect_together "after a drag past the left edge"
  drag "$SKIN" 300 150 0 500
  expect_together "after a drag past the bottom edge"
  drag "$SKIN" 300 150 600 -900
  expect_together "after a drag against the top edge"
  kill -0 "$pid" || fail "the launcher ended"
}

# Where the layout put the skin's minimise button (as the log tells), its middle.
minimize_button_x() { echo $(($(sed -n 's/^minx=\([0-9]*\).*/\1/p' "$(launcher_log)" | tail -n1) + 10)); }
minimize_button_y() { echo $(($(sed -n 's/^miny=\([0-9]*\).*/\1/p' "$(launcher_log)" | tail -n1) + 10)); }

# Whether the window stayed where it was over the last few polls (call it through wait_until).
SETTLED_AT="" SETTLED_FOR=0
settled() {
  local now
  now=$(window_geometry "$1")
  if [ "$now" = "$SETTLED_AT" ]; then
    SETTLED_FOR=$((SETTLED_FOR + 1))
  else
    SETTLED_AT=$now SETTLED_FOR=0
  fi
  [ "$SETTLED_FOR" -ge 3 ]
}

skin_gone() { ! shown "$SKIN"; }
# Minimised together: the login window iconic, the skin off the screen with it.
away_together() { iconic "$LOGIN" && skin_gone; }
back_together() { not_iconic "$LOGIN" && shown "$SKIN" && skin_and_login_together; }
expect_away() { wait_until 30 away_together || fail "$1: login window $(xprop -id "$LOGIN" WM_STATE), skin $(xwininfo -id "$SKIN" | grep 'Map State')"; }
expect_back() { wait_until 30 back_together || fail "$1: login window $(xprop -id "$LOGIN" WM_STATE), skin $(xwininfo -id "$SKIN" | grep 'Map State') at $(window_geometry "$SKIN")"; }

# Position of a window in the window manager's stacking order, bottom first.
stacking_index() {
  xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | tr ' ' '\n' | grep -n "^$(printf '0x%x' "$1")\$" | cut -d: -f1
}
# stacked_in_order A B...: each window lies above the one before it.
stacked_in_order() {
  local previous=0 index window
  for window in "$@"; do
    index=$(stacking_index "$window")
    [ -n "$index" ] && [ "$index" -gt "$previous" ] || return 1
    previous=$index
  done
}

# Whether the display server puts the pointer into this window (input shapes counted).
pointer_over() { [ "$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')" = "$1" ]; }

# click_reaches FILE: clicks where the pointer is and waits a little for TARGET_PRESS in the
# click target's FILE (call it through wait_until). A window manager that focuses windows on
# a click passes the click on afterwards; under load mutter was seen to drop the first one on
# a window that had just lost the focus, so a click that did not arrive is made again.
click_reaches() {
  xdotool click 1
  wait_until 3 grep -qx "$TARGET_PRESS" "$1"
}

# check_login_as_one_window WM: the skin and the login window minimise and come back as one
# window (from the skin's button and from the window manager; back from the taskbar and with
# F9), another program may cover both, and a click where the launcher draws nothing reaches
# the program below. Needs SKIN and LOGIN, and F9 held by the launcher.
check_login_as_one_window() {
  local wm=$1 at target target_out on_target
  # The window manager may still be carrying out the last drag. A busy one raises the skin
  # the drags started from late, over the login window: the launcher puts that back on top.
  wait_until 30 settled "$LOGIN" || fail "the login window does not come to rest"
  wait_until 30 stacked_in_order "$SKIN" "$LOGIN" ||
    fail "the login window stays under the skin after the drags under $wm: $(xprop -root _NET_CLIENT_LIST_STACKING)"
  click_in "$LOGIN" "$(minimize_button_x)" "$(minimize_button_y)"
  expect_away "minimised from the skin's button under $wm"
  # The taskbar entry gives the login window back, and the skin comes with it.
  xdotool windowactivate "$LOGIN"
  expect_back "restored from the taskbar under $wm"
  xdotool windowminimize "$LOGIN"
  expect_away "minimised by $wm"
  xdotool key F9
  expect_back "brought back by F9 under $wm"

  # Another program on the launcher's place: turned to, it covers both windows.
  read -r -a at <<<"$(window_geometry "$SKIN")"
  target_out="$E2E_ROOT/click-target.out"
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../tools/click_target.py" "${at[0]}" "${at[1]}" \
    "$SKIN_WIDTH" "$SKIN_HEIGHT" >"$target_out" 2>&1 &
  on_cleanup "kill $! 2>/dev/null"
  wait_until 30 grep -qx ready "$target_out" || fail "the click target did not start: $(cat "$target_out")"
  target=$(wait_for_window "click target")
  xdotool windowactivate "$target"
  wait_until 30 stacked_in_order "$SKIN" "$LOGIN" "$target" ||
    fail "another program does not cover the launcher under $wm: $(xprop -root _NET_CLIENT_LIST_STACKING)"
  # Turned back to, the launcher comes up whole, the login window on its skin.
  xdotool windowactivate "$LOGIN"
  wait_until 30 stacked_in_order "$target" "$SKIN" "$LOGIN" ||
    fail "the launcher did not come up whole under $wm: $(xprop -root _NET_CLIENT_LIST_STACKING)"
  # Above the skin's top edge, inside the launcher's rectangle, nothing is drawn: the press
  # lands on the program below, at the same place of the screen.
  read -r -a at <<<"$(window_geometry "$SKIN")"
  xdotool mousemove "$((at[0] + 600))" "$((at[1] + 40))"
  wait_until 10 pointer_over "$target" ||
    fail "the launcher takes the pointer where it draws nothing under $wm: $(xdotool getmouselocation --shell | grep WINDOW) (skin $SKIN, login window $LOGIN, target $target)"
  read -r -a on_target <<<"$(window_geometry "$target")"
  TARGET_PRESS="press $((at[0] + 600 - on_target[0])) $((at[1] + 40 - on_target[1]))"
  wait_until 30 click_reaches "$target_out" ||
    fail "a click through the launcher's empty corner was lost under $wm: $(cat "$target_out"); under the pointer: $(xdotool getmouselocation --shell | grep WINDOW) (skin $SKIN, login window $LOGIN, target $target)"
  kill -0 "$pid" || fail "the launcher ended"
}

# The game window's title strip, where a double-click maximises.
double_click_title() {
  click_in "$1" 200 10 --repeat 2 --delay 100
}

# click_in WINDOW X Y [CLICK OPTIONS]: the first button at (X, Y) in the window.
click_in() {
  local window=$1 x=$2 y=$3 at
  shift 3
  read -r -a at <<<"$(window_geometry "$window")"
  xdotool mousemove "$((at[0] + x))" "$((at[1] + y))"
  wait_until 10 pointer_at "$((at[0] + x))" "$((at[1] + y))" || fail "the pointer did not move"
  xdotool click "$@" 1
}

# Windows of the launcher's process on the screen that no window manager handles: its pop-up
# menus (GTK keeps a window of its own for their pointer grab off the screen).
popup_windows() {
  local w info
  for w in $(search_windows --onlyvisible --pid "$pid"); do
    info=$(xwininfo -id "$w" 2>/dev/null)
    grep -q "Override Redirect State: yes" <<<"$info" &&
      ! grep -q "Absolute upper-left [XY]: *-" <<<"$info" && echo "$w"
  done
}
one_popup() { [ "$(popup_windows | wc -l)" = 1 ]; }
no_popup() { [ -z "$(popup_windows)" ]; }

near() { (($1 - $2 <= 8 && $2 - $1 <= 8)); }

# check_game_menu GAME WHEN: the menu button opens the window menu right under it, its left
# edge at the button's (or, with no room on the right, its right edge at the button's), and
# Escape closes it.
check_game_menu() {
  local game=$1 when=$2 at button menu
  read -r -a at <<<"$(window_geometry "$game")"
  # The menu button is the sixth from the right: the close button is 2 pixels off the right
  # edge, and each of the four between them is 18 pixels wide, as is the menu button.
  button=$((at[0] + at[2] - 92))
  click_in "$game" $((at[2] - 92 + 9)) 11
  wait_until 10 one_popup || fail "no menu $when: $(popup_windows)"
  read -r -a menu <<<"$(window_geometry "$(popup_windows)")"
  # Menus keep a few pixels of their own around the items (the theme's margin, a shadow
  # under a compositor): a menu that opened where it should lies within them.
  { near "${menu[0]}" "$button" || near $((menu[0] + menu[2])) $((button + 18)); } &&
    near "${menu[1]}" $((at[1] + 20)) ||
    fail "the menu opened at ${menu[0]},${menu[1]} (${menu[2]} wide) $when, its button is at $button,$((at[1] + 2))"
  xdotool key Escape
  wait_until 10 no_popup || fail "the menu stayed open $when"
}

# check_game_window WM TOP: the game window maximises into the work area below a panel of
# TOP rows (0 without a panel) and is the launcher's one taskbar entry.
check_game_window() {
  local wm=$1 top=$2 game width height placed
  game=$(wait_for_window "4417-Qelmara-12区" 90)
  # The game window has its title before it is shown, and the login window is hidden at
  # about that time: while the two change places, either may be the one entry.
  game_sole_entry() { [ "$(taskbar_entries "$pid")" = "$game" ]; }
  wait_until 30 game_sole_entry ||
    fail "taskbar entries under $wm: $(taskbar_entries "$pid") (game window $game)"
  width=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[1]}')
  height=$(xdpyinfo | awk '/dimensions:/ {split($2, d, "x"); print d[2]}')
  game_maximised() { [ "$(window_geometry "$game")" = "0 $top $width $((height - top))" ]; }
  wait_until 30 settled "$game" || fail "the game window does not come to rest"
  placed=$(window_geometry "$game")
  check_game_menu "$game" "fresh under $wm"
  double_click_title "$game"
  wait_until 30 game_maximised || fail "maximised under $wm: $(window_geometry "$game")"
  check_game_menu "$game" "maximised under $wm"
  double_click_title "$game"
  game_restored() { [ "$(window_geometry "$game")" = "$placed" ]; }
  wait_until 30 game_restored || fail "restored under $wm to $(window_geometry "$game"), not $placed; $(window_state "$game"); $(cat "$(launcher_state)")"
  check_game_menu "$game" "after maximise and restore under $wm"
  double_click_title "$game"
  wait_until 30 game_maximised || fail "maximised again under $wm: $(window_geometry "$game")"

  # No tray on this desktop and F9 held elsewhere: the tray button minimises instead of hiding.
  click_in "$game" $((width - 74 + 9)) 11
  wait_for_log "hide: minimised instead" 30
  shown "$game" || fail "the game window was hidden with nothing to bring it back"
  if [ "$wm" != none ]; then
    wait_until 30 iconic "$game" || fail "the game window was not minimised: $(xprop -id "$game" WM_STATE)"
    xdotool windowactivate "$game"
    wait_until 30 not_iconic "$game" || fail "the game window did not come back"
  fi
  kill -0 "$pid" || fail "the launcher ended"
}

# run_desktop_road WM: the launcher under the window manager WM (mutter, kwin or none), with
# a panel of 40 rows at the top where a window manager keeps a work area.
run_desktop_road() {
  local wm=$1 top=0
  start_xvfb
  start_window_manager "$wm"
  if [ "$wm" != none ]; then
    top=40
    start_panel "$top"
  fi
  sim_start
  start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
  wait_for_log "display backend: x11 (X display $DISPLAY)"
  check_login_windows "$wm"
  if [ "$wm" != none ]; then
    check_login_as_one_window "$wm"
  fi
  kill "$pid"
  wait_until 30 process_ended "$pid" || fail "the launcher did not end"

  # Another program holds F9, so that nothing but the taskbar could bring a hidden launcher
  # back.
  "$HOTKEY_PROBE_BIN" hold >"$E2E_ROOT/probe" 2>&1 &
  on_cleanup "kill $! 2>/dev/null"
  wait_until 30 grep -qx holding "$E2E_ROOT/probe" || fail "the probe could not hold F9"
  sim_set auto-login=bob auto-zone=12
  start_launcher quorixlogin "$GAMELOGIN_BIN" noupdate=1
  wait_for_log "hotkey F9 off: BadAccess"
  check_game_window "$wm" "$top"
}
