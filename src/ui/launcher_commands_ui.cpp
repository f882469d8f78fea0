#include "ui/launcher_commands_ui.h"

#include <gdk/gdk.h>
#include <gtkmm/accellabel.h>

#include <string>

namespace gamelogin {

void BindCommandItem(Gtk::MenuItem& item, LauncherCommand command) {
  const CommandMenuItem shown = MenuItemOf(command, Texts());
  item.set_label(shown.Caption);
  if (auto* label = dynamic_cast<Gtk::AccelLabel*>(item.get_child()); label && !shown.Key.empty()) {
    label->set_accel(gdk_keyval_from_name(std::string(shown.Key).c_str()), Gdk::ModifierType(0));
  }
  gtk_actionable_set_action_name(GTK_ACTIONABLE(item.gobj()), DetailedActionName(command).c_str());
}

void RunLauncherCommand(Gtk::Widget& widget, LauncherCommand command) {
  if (const Glib::RefPtr<Gio::ActionGroup> group =
          widget.get_action_group(std::string(kLauncherActionGroup))) {
    group->activate_action(std::string(ActionName(command)));
  }
}

}  // namespace gamelogin
