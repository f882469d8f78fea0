/*
 * Checks, from tables of session facts, which windowing backend the launcher picks, which toolkit
 * name and log line go with it, and what is then known about the desktop. The facts travel in a
 * plain struct, so no case here sets an environment variable or opens a display.
 * ChooseDisplayBackend turns facts and an optional use into a choice, and DesktopSessionOf takes
 * those same facts together with that choice. ChoiceNeedsXAnswer belongs before the choice,
 * because it tells whether the X server has to be asked at all. The tables print a row's label
 * when it fails.
 */
#include "startup/display_backend.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

// The rows pin an order of precedence: a GDK_BACKEND entry that can be offered wins, then the kind
// of session decides, then whichever display answers. Facts are initialised by position, so each
// row must follow the member order of DisplayFacts.
TEST(ChooseDisplayBackend, FollowsTheSessionThePlayersBackendAndWhatAnswers) {
  // Facts: DISPLAY, X answers, WAYLAND_DISPLAY, GDK_BACKEND, XDG_SESSION_TYPE,
  // XDG_CURRENT_DESKTOP, SWAYSOCK.
  const struct {
    const char* label;
    DisplayFacts facts;
    DisplayBackend backend;
    // Empty in the rows that expect None, where there is no backend to name.
    const char* toolkit;
    // The whole line is compared, so the reason in parentheses is checked too. Two rows can agree
    // on x11 for display :1 and differ only in why: a desktop not tried, or GDK_BACKEND=x11.
    const char* line;
  } cases[] = {
      {"X11 session",
       {":0", true, "", "", "x11", "GNOME", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (X display :0)"},
      {"X11 session of Plasma with a stray Wayland display",
       {":0", true, "wayland-0", "", "x11", "KDE", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (X display :0)"},
      {"plain X display, nothing else said",
       {":0", true, "", "", "", "", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (X display :0)"},
      {"Wayland session of GNOME with Xwayland",
       {":1", true, "wayland-0", "", "wayland", "GNOME", ""},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (Wayland session of GNOME on wayland-0: clicks on the skin's "
       "transparent parts reach what lies below)"},
      {"Wayland session of an Ubuntu-style GNOME, type unsaid",
       {":1", true, "wayland-0", "", "", "ubuntu:GNOME", ""},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (Wayland session of GNOME on wayland-0: clicks on the skin's "
       "transparent parts reach what lies below)"},
      {"Wayland session of Plasma",
       {":1", true, "wayland-0", "", "wayland", "KDE", ""},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (Wayland session of KDE Plasma on wayland-0: clicks on the "
       "skin's transparent parts reach what lies below)"},
      {"sway, known by its socket",
       {":0", true, "wayland-1", "", "", "", "/run/user/1000/sway-ipc.sock"},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (Wayland session of sway on wayland-1: X windows gain nothing "
       "there, and scaled outputs blur them)"},
      {"Wayland session of a desktop not tried keeps Xwayland",
       {":1", true, "wayland-0", "", "wayland", "Hyprland", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (X display :1, in a Wayland session of a desktop not tried)"},
      {"the player asks for X11 on GNOME's Wayland session",
       {":1", true, "wayland-0", "x11", "wayland", "GNOME", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (GDK_BACKEND=x11, X display :1)"},
      {"the player asks for Wayland where Xwayland would be kept",
       {":1", true, "wayland-0", "wayland", "wayland", "Hyprland", ""},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (GDK_BACKEND=wayland, Wayland display wayland-0)"},
      {"a list of backends: the first one offered wins",
       {":1", true, "", "wayland,x11", "x11", "", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (GDK_BACKEND=wayland,x11, X display :1)"},
      {"\"*\" leaves the choice to the launcher",
       {":1", true, "wayland-0", "*", "wayland", "KDE", ""},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (Wayland session of KDE Plasma on wayland-0: clicks on the "
       "skin's transparent parts reach what lies below)"},
      {"the player's X11 does not answer",
       {":7", false, "wl-kwin", "x11", "wayland", "KDE", ""},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (Wayland session of KDE Plasma on wl-kwin: clicks on the "
       "skin's transparent parts reach what lies below, GDK_BACKEND=x11 not offered here)"},
      {"a backend the launcher has no windows for",
       {":0", true, "", "broadway", "x11", "", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (X display :0, GDK_BACKEND=broadway not offered here)"},
      {"Wayland only",
       {"", false, "wayland-0", "", "", "", ""},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (no X display, Wayland display wayland-0)"},
      {"X display named but gone, desktop unknown",
       {":7", false, "wl-kwin", "", "wayland", "", ""},
       DisplayBackend::Wayland,
       "wayland",
       "display backend: wayland (X display :7 does not answer, Wayland display wl-kwin)"},
      {"a Wayland desktop without its Wayland display named",
       {":1", true, "", "", "wayland", "GNOME", ""},
       DisplayBackend::X11,
       "x11",
       "display backend: x11 (X display :1, in a Wayland session of a desktop not tried)"},
      {"nothing at all",
       {"", false, "", "", "", "", ""},
       DisplayBackend::None,
       "",
       "display backend: none (no X or Wayland display)"},
      {"dead X display only, whatever the player asked",
       {":3", false, "", "x11", "", "", ""},
       DisplayBackend::None,
       "",
       "display backend: none (X display :3 does not answer, no Wayland display)"},
  };
  // Example of a list: GDK_BACKEND is "wayland,x11" and no Wayland display is named, so the first
  // entry cannot be offered. The second can, because :1 answers, and the result is X11 with the
  // full list quoted in the log line.
  for (const auto& c : cases) {
    // No use is given, so the default applies. For GNOME's Wayland session that yields Wayland,
    // where the desktop widget in the next test gets X11 from the same facts.
    const BackendChoice choice = ChooseDisplayBackend(c.facts);
    EXPECT_EQ(choice.Backend, c.backend) << c.label;
    EXPECT_EQ(choice.ToolkitName, c.toolkit) << c.label;
    // A request that cannot be met is named after the reason, as in "GDK_BACKEND=x11 not offered
    // here" when :7 is dead and Plasma's Wayland display is taken. When no backend is left, the
    // line lists only the displays that failed.
    EXPECT_EQ(choice.LogLine, c.line) << c.label;
  }
}

// The use changes the preference, not the fallbacks: an answering X display comes first even on a
// desktop that would otherwise get Wayland, because a later start looks the widget up by its X
// window.
TEST(ChooseDisplayBackend, TheDesktopWidgetKeepsTheXDisplayWhereverOneAnswers) {
  const DisplayFacts gnome_wayland{":1", true, "wayland-0", "", "wayland", "GNOME", ""};
  const BackendChoice widget = ChooseDisplayBackend(gnome_wayland, DisplayUse::DesktopWidget);
  EXPECT_EQ(widget.Backend, DisplayBackend::X11);
  EXPECT_EQ(widget.LogLine,
            "display backend: x11 (X display :1, where the next start finds the desktop widget "
            "by its window)");
  // The answer matters here because it decides between X11 and Wayland. For the default use on
  // GNOME's Wayland session the expected result is false, so the question must be put with the
  // same use as the choice.
  EXPECT_TRUE(ChoiceNeedsXAnswer(gnome_wayland, DisplayUse::DesktopWidget));

  // Preferring X is not a demand for it: with no X display named, the widget still gets a window
  // through Wayland instead of ending with None.
  const DisplayFacts no_x{"", false, "wayland-0", "", "wayland", "GNOME", ""};
  EXPECT_EQ(ChooseDisplayBackend(no_x, DisplayUse::DesktopWidget).Backend, DisplayBackend::Wayland);
  // The player's choice still wins.
  const DisplayFacts asked_wayland{":1", true, "wayland-0", "wayland", "wayland", "GNOME", ""};
  EXPECT_EQ(ChooseDisplayBackend(asked_wayland, DisplayUse::DesktopWidget).Backend,
            DisplayBackend::Wayland);
}

// The second fact is false in every row, as it stands before anyone has contacted the server.
// Asking has a cost, since it can start Xwayland in a session that would not use it.
TEST(ChoiceNeedsXAnswer, AsksTheXServerOnlyWhereItsAnswerChangesTheChoice) {
  const struct {
    const char* label;
    DisplayFacts facts;
    // True where a yes or no from X would lead to different choices. GNOME's Wayland session takes
    // Wayland either way, so false; with GDK_BACKEND=x11 the same session depends on the answer,
    // so true. With an empty DISPLAY there is nothing to ask.
    bool needs;
  } cases[] = {
      {"X11 session", {":0", false, "", "", "x11", "", ""}, true},
      {"GNOME's Wayland session: Xwayland is not started",
       {":1", false, "wayland-0", "", "wayland", "GNOME", ""},
       false},
      {"GNOME's Wayland session, the player asks for X11",
       {":1", false, "wayland-0", "x11", "wayland", "GNOME", ""},
       true},
      {"Wayland session of a desktop not tried",
       {":1", false, "wayland-0", "", "wayland", "Hyprland", ""},
       true},
      {"no X display named", {"", false, "wayland-0", "", "", "", ""}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChoiceNeedsXAnswer(c.facts), c.needs) << c.label;
  }
}

TEST(DesktopSessionOf, AWaylandSessionIsKnownByItsDisplayOrItsType) {
  const struct {
    const char* label;
    DisplayFacts facts;
    // Describes the session, not the chosen backend. The third row expects true from
    // XDG_SESSION_TYPE alone, although it names no Wayland display to connect to.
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

// Sway is recognised by a whole entry of the colon-separated desktop list or by its socket.
// "wlroots:sway" therefore matches, while "swayfx-like" does not, so a search for the bare prefix
// would break the sixth row.
TEST(DesktopSessionOf, OnlySwayLeavesAWindowAskedToMinimiseWhereItIsAndPutsBackMovedOnes) {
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
    // The choice is made from the row's own facts, so both arguments describe one session.
    const DesktopSession desktop = DesktopSessionOf(c.facts, ChooseDisplayBackend(c.facts));
    EXPECT_EQ(desktop.Minimizes, c.minimizes) << c.label;
    // Both flags are held to one expected value: in these rows a desktop that minimises windows
    // also keeps the placement a program asks for, and sway does neither.
    EXPECT_EQ(desktop.KeepsProgramPlacement, c.minimizes) << c.label;
  }
}

}  // namespace
}  // namespace gamelogin
