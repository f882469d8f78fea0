#!/usr/bin/env bash
# The launcher on a bare X server, without a window manager: the skin and the login window
# stay whole and together through drags against the screen's edges, the skin has no taskbar
# entry of its own, and the game window maximises onto the screen.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/desktop.sh"
run_desktop_road none
echo "ok"
