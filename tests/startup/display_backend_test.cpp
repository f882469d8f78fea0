#include "startup/display_backend.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(ChooseDisplayBackend, TakesX11WheneverAnXDisplayAnswersAndWaylandOnlyWithout) {
  const struct {
    const char* label;
    DisplayFacts facts;
    DisplayBackend backend;
    const char* toolkit;
    const char* line;
  } cases[] = {
      {"plain X session",
       {":0", true, "", "", "", "", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (X display :0)"},
      {"Wayland session with Xwayland",
       {":1", true, "wayland-0", "", "", "", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (X display :1)"},
      {"the session asks for Wayland",
       {":1", true, "wayland-0", "wayland", "", "", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (X display :1, GDK_BACKEND=wayland replaced)"},
      {"the session asks for X11 already",
       {":0", true, "", "x11", "", "", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (X display :0)"},
      {"Wayland only",
       {"", false, "wayland-0", "", "", "", ""},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (no X display, Wayland display wayland-0)"},
      {"X display named but gone",
       {":7", false, "wl-kwin", "x11", "", "", ""},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (X display :7 does not answer, Wayland display wl-kwin, "
       "GDK_BACKEND=x11 replaced)"},
      {"nothing at all",
       {"", false, "", "", "", "", ""},
       DisplayBackend::None,
       "",
       "display backend: none (no X or Wayland display)"},
      {"dead X display only",
       {":3", false, "", "", "", "", ""},
       DisplayBackend::None,
       "",
       "display backend: none (X display :3 does not answer, no Wayland display)"},
  };
  for (const auto& c : cases) {
    const BackendChoice choice = ChooseDisplayBackend(c.facts);
    EXPECT_EQ(choice.Backend, c.backend) << c.label;
    EXPECT_EQ(choice.ToolkitName, c.toolkit) << c.label;
    EXPECT_EQ(choice.LogLine, c.line) << c.label;
  }
}

TEST(DesktopSessionOf, AWaylandSessionIsKnownByItsDisplayOrItsType) {
  const struct {
    const char* label;
    DisplayFacts facts;
    bool wayland;
  } cases[] = {
      {"X11 session", {":0", true, "", "", "x11", "", ""}, false},
      {"Xwayland, Wayland display named", {":1", true, "wayland-0", "", "", "", ""}, true},
      {"Xwayland, only the session type says", {":1", true, "", "", "wayland", "", ""}, true},
      {"no session type at all", {":0", true, "", "", "", "", ""}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopSessionOf(c.facts, ChooseDisplayBackend(c.facts)).Wayland, c.wayland)
        << c.label;
  }
}

TEST(DesktopSessionOf, OnlySwayLeavesAWindowAskedToMinimiseWhereItIs) {
  const struct {
    const char* label;
    DisplayFacts facts;
    bool minimizes;
  } cases[] = {
      {"GNOME", {":1", true, "wayland-0", "", "wayland", "GNOME", ""}, true},
      {"Plasma", {":1", true, "wayland-0", "", "wayland", "KDE", ""}, true},
      {"sway names itself", {":1", true, "wayland-1", "", "wayland", "sway", ""}, false},
      {"sway in a list of names", {":1", true, "wayland-1", "", "", "wlroots:sway", ""}, false},
      {"sway's socket only", {":1", true, "wayland-1", "", "", "", "/run/sway-ipc.sock"}, false},
      {"a name that only begins like it", {":0", true, "", "", "x11", "swayfx-like", ""}, true},
      {"nothing said", {":0", true, "", "", "x11", "", ""}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesktopSessionOf(c.facts, ChooseDisplayBackend(c.facts)).Minimizes, c.minimizes)
        << c.label;
  }
}

}  // namespace
}  // namespace gamelogin
