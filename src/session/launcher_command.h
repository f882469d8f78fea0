// The launcher-wide commands: what the tray's menu, the game window's menu and buttons, the
// login window's buttons and F9 ask of the launcher as a whole. Each is one action of the
// launcher's action group (src/app/launcher_actions.h), under the name given here, so that
// every menu and button that offers a command runs the same action.
//
// Pure C++ on purpose: the windows of both phases bind their menus and buttons by these
// names without seeing one another or the composition root.
#pragma once

#include <string>
#include <string_view>

#include "startup/launcher_profile.h"

namespace gamelogin {

enum class LauncherCommand {
  Reload,      // F5: the page of the current phase loads again
  ShowHide,    // F9: the launcher's windows hide, or come back
  CleanCache,  // the cache cleaner, modal above the window the player sees
  Hosts,       // the hosts file in the desktop's default program
  Quit,        // the quit prompt; OK ends the launcher
  Minimize,    // the login window's minimise button: minimise, or hide where that fails
};

// The prefix under which the windows find the launcher's action group.
inline constexpr std::string_view kLauncherActionGroup = "launcher";

// The action's name inside the group ("reload", "show-hide", ...).
std::string_view ActionName(LauncherCommand command);
// The name a menu item is bound to: the group's prefix, a dot, the action's name.
std::string DetailedActionName(LauncherCommand command);

// A command as a menu shows it: the interface text, and the key shown beside it ("F5",
// "F9"; empty for none). The key itself reaches the launcher through the message filter.
struct CommandMenuItem {
  std::string Caption;
  std::string_view Key;
};

// Only the five menu commands have an item; Minimize has none.
CommandMenuItem MenuItemOf(LauncherCommand command, const LauncherTexts& texts);

// What the close buttons of the login and the game window run: the operator's profile may
// have them hide the launcher instead of asking to quit.
LauncherCommand CloseButtonCommand(const LauncherProfile& profile);

}  // namespace gamelogin
