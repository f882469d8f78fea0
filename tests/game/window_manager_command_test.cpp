/*
 * Checks how a change of window state, seen as before and after flags, becomes a launcher command.
 */
#include "game/window_manager_command.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(CommandOfStateChange, WindowManagerChangesAreTheWindowsSystemCommands) {
  using C = WindowManagerCommand;
  // Fields: was iconified, iconified, was maximised, maximised, maximised by the launcher.
  const struct {
    const char* change;
    WindowStateChange state;
    // The first flag marks minimising. The second is set only when the window ends up neither
    // minimised nor maximised, by the window manager or the launcher. The last field is optional:
    // it holds the new maximised state if the window manager changed it, and is otherwise empty,
    // even for a window restored while maximised.
    WindowManagerCommand command;
  } cases[] = {
      {"minimised from the taskbar", {false, true, false, false, false}, C{true, false, false, {}}},
      {"minimised while maximised", {false, true, true, true, false}, C{true, false, false, {}}},
      {"restored from the taskbar", {true, false, false, false, false}, C{false, true, true, {}}},
      {"restored, maximised by the window manager",
       {true, false, true, true, false},
       C{false, false, true, {}}},
      {"restored, maximised by the launcher",
       {true, false, false, false, true},
       C{false, false, true, {}}},
      {"maximised by the window manager",
       {false, false, false, true, false},
       C{false, false, true, true}},
      {"unmaximised by the window manager",
       {false, false, true, false, false},
       C{false, true, true, false}},
      {"nothing changed", {false, false, false, false, true}, C{}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CommandOfStateChange(c.state), c.command) << c.change;
  }
}

}  // namespace
}  // namespace gamelogin
