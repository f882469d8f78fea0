// How the windows and the tray reach the launcher's action group (src/app/launcher_actions.h),
// which the composition root inserts into them: menu items bound to an action by name, and
// buttons that activate one.
#pragma once

#include <gtkmm/menuitem.h>
#include <gtkmm/widget.h>

#include "session/launcher_command.h"

namespace gamelogin {

// Gives `item` the command's caption and shortcut text and binds it to the command's action:
// the item runs the action, and is insensitive where no launcher group is inserted above it.
void BindCommandItem(Gtk::MenuItem& item, LauncherCommand command);

// Runs the command's action of the launcher group inserted into `widget` or its ancestors;
// nothing where there is none.
void RunLauncherCommand(Gtk::Widget& widget, LauncherCommand command);

}  // namespace gamelogin
