// The question icon of the launcher's yes/no and OK/cancel boxes. GTK 3 message dialogs
// no longer draw an icon for their message type, so the box is given one.
#pragma once

#include <gtkmm/messagedialog.h>

namespace gamelogin {

void ShowQuestionIcon(Gtk::MessageDialog& box);

}  // namespace gamelogin
