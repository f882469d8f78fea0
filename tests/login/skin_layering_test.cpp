/*
 * Feeds desktop descriptions to PlanSkinLayering and checks the layering it picks together with
 * the log line that explains it. The first two rows differ in the backend alone, so native Wayland
 * is enough to make the login window draw the skin.
 */
#include "login/skin_layering.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(PlanSkinLayering, TheLoginWindowDrawsTheSkinWhereNoFollowerCanKeepItThereAndSaysWhy) {
  const struct {
    const char* label;
    DesktopSession desktop;
    SkinLayering layering;
    // No value where the separate background layer is used; giving that layer up must be explained
    // word for word.
    std::optional<std::string> line;
  } cases[] = {
      {"X display, a window manager that keeps places",
       {DisplayBackend::X11, true, true, true},
       SkinLayering::BackgroundLayer,
       std::nullopt},
      {"the native Wayland backend",
       {DisplayBackend::Wayland, true, true, true},
       SkinLayering::DrawnByLoginWindow,
       "native Wayland backend: the login window draws the skin itself; no separate "
       "background layer, "
       "no follower"},
      {"X display, a desktop that puts moved windows back",
       {DisplayBackend::X11, true, false, false},
       SkinLayering::DrawnByLoginWindow,
       "the desktop puts back the windows the launcher moves: the login window draws the skin "
       "itself; no separate background layer, no follower"},
  };
  for (const auto& c : cases) {
    const SkinLayeringPlan plan = PlanSkinLayering(c.desktop);
    EXPECT_EQ(plan.Layering, c.layering) << c.label;
    EXPECT_EQ(plan.LogLine, c.line) << c.label;
  }
}

}  // namespace
}  // namespace gamelogin
