/*
 * Fixed lookups that tie a launcher command to its action name, its menu entry and the close
 * buttons' behaviour. DetailedActionName builds on ActionName, so a renamed action changes for
 * both together. Nothing here runs a command or keeps state.
 */
#include "session/launcher_command.h"

namespace gamelogin {

std::string_view ActionName(LauncherCommand command) {
  switch (command) {
    case LauncherCommand::Reload:
      return "reload";
    case LauncherCommand::ShowHide:
      return "show-hide";
    case LauncherCommand::CleanCache:
      return "clean-cache";
    case LauncherCommand::Hosts:
      return "hosts";
    case LauncherCommand::Quit:
      return "quit";
    case LauncherCommand::Minimize:
      // Leaves the switch for the final return, so a value outside the enumerators also gets a
      // name.
      break;
  }
  return "minimize";
}

std::string DetailedActionName(LauncherCommand command) {
  // Reload gives "launcher.reload".
  return std::string(kLauncherActionGroup) + "." + std::string(ActionName(command));
}

CommandMenuItem MenuItemOf(LauncherCommand command, const LauncherTexts& texts) {
  switch (command) {
    case LauncherCommand::Reload:
      return {texts.TxtMenuRefresh, "F5"};
    case LauncherCommand::ShowHide:
      return {texts.TxtMenuShowHide, "F9"};
    case LauncherCommand::CleanCache:
      return {texts.TxtMenuClean, ""};
    case LauncherCommand::Hosts:
      return {texts.TxtMenuHosts, ""};
    case LauncherCommand::Quit:
      return {texts.TxtMenuExit, ""};
    case LauncherCommand::Minimize:
      break;
  }
  return {};
}

LauncherCommand CloseButtonCommand(const LauncherProfile& profile) {
  return profile.CloseHides ? LauncherCommand::ShowHide : LauncherCommand::Quit;
}

}  // namespace gamelogin
