/*
 * Builds one named action per listed command, all leading to the same callback.
 */
#include "app/launcher_actions.h"

#include <giomm/simpleaction.h>

#include <string>
#include <utility>

namespace gamelogin {

Glib::RefPtr<Gio::SimpleActionGroup> MakeLauncherActions(std::function<void(LauncherCommand)> run) {
  auto group = Gio::SimpleActionGroup::create();
  for (const LauncherCommand command :
       {LauncherCommand::Reload, LauncherCommand::ShowHide, LauncherCommand::CleanCache,
        LauncherCommand::Hosts, LauncherCommand::Quit, LauncherCommand::Minimize}) {
    const auto action = Gio::SimpleAction::create(std::string(ActionName(command)));
    // Captured by value: the action outlives this call, and each needs its own command and copy of
    // run.
    action->signal_activate().connect([run, command](const Glib::VariantBase&) { run(command); });
    group->add_action(action);
  }
  return group;
}

}  // namespace gamelogin
