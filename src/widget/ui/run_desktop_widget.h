// The widget role of the program: the desktop widget window is the whole process.
#pragma once

#include "widget/ui/desktop_ani_window.h"

namespace gamelogin {

// Creates the widget window, shows it below every other window and runs the GTK main loop
// until the widget ends. GTK and gtkmm must be initialised.
void RunDesktopWidget(DesktopWidgetContext context);

// Starts the widget program so that it outlives the launcher: in a session of its own, so
// neither the launcher's end nor its terminal's ends it. The launcher's main loop reaps it
// should it end first.
Result<void> StartWidgetProcess(const ProgramLaunch& launch);

}  // namespace gamelogin
