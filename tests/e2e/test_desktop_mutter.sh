#!/usr/bin/env bash
# The launcher under GNOME's window manager (mutter, as in a GNOME session on X11 or on
# Xwayland), with a panel at the top: the skin keeps its size and stays under the login window
# through drags against the screen's edges, only the login window (later the game window) has
# a taskbar entry, and the game window maximises into the work area below the panel.
source "$(dirname "$0")/lib/private_network.sh"
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/sim.sh"
source "$(dirname "$0")/lib/desktop.sh"
run_desktop_road mutter
echo "ok"
