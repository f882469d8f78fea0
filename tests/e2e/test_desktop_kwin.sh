#!/usr/bin/env bash
# The launcher under KDE's window manager (kwin_x11), with a panel at the top: KWin keeps
# program-placed windows on screen, yet the skin and the login window end together after
# drags past the screen's edges; only the login window (later the game window) has a taskbar
# entry, and the game window maximises into the work area below the panel.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/desktop.sh"
run_desktop_road kwin
echo "ok"
