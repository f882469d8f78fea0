// The launcher's action group: one action for each launcher-wide command
// (session/launcher_command.h). The composition root inserts it into the login window, the
// game window and the tray's menu; their menu items are bound to the actions by name, and
// their buttons activate them, so that every way of asking for a command runs the same
// action.
#pragma once

#include <giomm/simpleactiongroup.h>

#include <functional>

#include "session/launcher_command.h"

namespace gamelogin {

// Every action runs `run` with its command, on the user-interface thread.
Glib::RefPtr<Gio::SimpleActionGroup> MakeLauncherActions(std::function<void(LauncherCommand)> run);

}  // namespace gamelogin
