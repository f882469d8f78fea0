/*
 * Checks which party draws the login window's skin for a display backend, and that a log line
 * exists just when the window draws it itself.
 */
#include "login/skin_layering.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(PlanSkinLayering, OnlyWithoutAnXDisplayDoesTheLoginWindowDrawTheSkinAndSaySo) {
  const SkinLayeringPlan x11 = PlanSkinLayering(DisplayBackend::X11);
  EXPECT_EQ(x11.Layering, SkinLayering::BackgroundLayer);
  EXPECT_FALSE(x11.LogLine);

  const SkinLayeringPlan wayland = PlanSkinLayering(DisplayBackend::Wayland);
  EXPECT_EQ(wayland.Layering, SkinLayering::DrawnByLoginWindow);
  // Asserted first because the next check dereferences it.
  ASSERT_TRUE(wayland.LogLine);
  EXPECT_EQ(*wayland.LogLine,
            "no X display: the login window draws the skin itself; no separate background "
            "layer, no follower");
}

}  // namespace
}  // namespace gamelogin
