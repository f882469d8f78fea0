/*
 * Checks the rules behind a layer window and the window that follows it: opacity as an alpha
 * value, loading the layer's image, and where the follower has to go. Loading runs on fake
 * resources and two callbacks that count their calls, so a test can tell at which step it stopped.
 * The other rules are plain functions checked with tables.
 */
#include "login/background_layer.h"

#include <gtest/gtest.h>

#include "fakes/fake_resources.h"

namespace gamelogin {
namespace {

// The alpha is the percentage of 255, rounded: 1 gives 2.55 and so 3, 99 gives 252.45 and so 252.
// Values out of range are not clamped to the nearer end, so -1 gives 255 and not 0.
TEST(LayerConstantAlpha, ScalesThePercentageAndTakesOutOfRangeAsFull) {
  const struct {
    int percent;
    int alpha;
  } cases[] = {
      {100, 255},
      {0, 0},
      {1, 3},
      {99, 252},
      {50, 128},
      {10, 26},
      // Exact halves (76.5, 178.5) go to the even neighbour.
      {30, 76},
      {70, 178},
      {150, 255},
      {101, 255},
      {-5, 255},
      {-1, 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LayerConstantAlpha(c.percent), c.alpha) << c.percent;
  }
}

TEST(LayerLoadMessage, NamesTheResourceAndTheStepThatFailed) {
  EXPECT_EQ(LayerLoadMessage("dlqbg", LayerLoadFailure::Resource), "dlqbg :load error!");
  EXPECT_EQ(LayerLoadMessage("dlqbg", LayerLoadFailure::Stream), "dlqbg :stream load error!");
  EXPECT_EQ(LayerLoadMessage("dlqbg", LayerLoadFailure::Image), "dlqbg :image load error!");
  EXPECT_EQ(LayerLoadMessage("Other Name", LayerLoadFailure::Image),
            "Other Name :image load error!");
}

// The rows that fail early still carry an image size that would decode, so a load that went on
// after the failure would show in the counts or the sizes.
TEST(LoadLayerImage, StopsAtTheFirstFailedStepAndKeepsTheSizesAtZero) {
  const struct {
    const char* label;
    bool has_resource;
    bool stream_opens;
    std::optional<ImageSize> decoded;
    std::optional<std::string> message;
    int opens;
    int decodes;
  } cases[] = {
      {"no resource", false, true, ImageSize{1219, 751}, "dlqbg :load error!", 0, 0},
      {"no stream", true, false, ImageSize{1219, 751}, "dlqbg :stream load error!", 1, 0},
      {"not an image", true, true, std::nullopt, "dlqbg :image load error!", 1, 1},
      {"loaded", true, true, ImageSize{1219, 751}, std::nullopt, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::FakeResources resources;
    if (c.has_resource) {
      // Stored in upper case and asked for in lower case below, so the load succeeds only if case
      // does not matter.
      resources = testing::FakeResources{{"DLQBG", "png bytes"}};
    }
    int opens = 0;
    int decodes = 0;
    std::string opened;
    const LayerImageLoader loader{
        .OpenStream =
            [&](const std::string& bytes) {
              ++opens;
              opened = bytes;
              return c.stream_opens;
            },
        .Decode =
            [&] {
              ++decodes;
              return c.decoded;
            },
    };

    const LayerImageLoad load = LoadLayerImage(resources, "dlqbg", loader);
    EXPECT_EQ(load.Message, c.message);
    EXPECT_EQ(opens, c.opens);
    EXPECT_EQ(decodes, c.decodes);
    if (c.opens > 0) {
      EXPECT_EQ(opened, "png bytes");
    }
    const bool loaded = !c.message.has_value();
    EXPECT_EQ(load.Size.Width, loaded ? 1219 : 0);
    EXPECT_EQ(load.Size.Height, loaded ? 751 : 0);
  }
}

// A hidden layer gives no target, even with force. With force a visible layer gives its place even
// if the follower is already there; without it, one pixel of difference on either axis is enough.
TEST(FollowerTarget, PullsTheFollowerOntoAVisibleLayerUnlessAlreadyThere) {
  const WindowPosition layer{300, 120};
  const struct {
    const char* label;
    bool visible;
    WindowPosition follower;
    bool force;
    std::optional<WindowPosition> target;
  } cases[] = {
      {"hidden layer, timer", false, {0, 0}, false, std::nullopt},
      {"hidden layer, moved", false, {0, 0}, true, std::nullopt},
      {"in place, timer", true, {300, 120}, false, std::nullopt},
      {"in place, moved", true, {300, 120}, true, layer},
      {"one pixel left, timer", true, {299, 120}, false, layer},
      {"one pixel up, timer", true, {300, 119}, false, layer},
      {"elsewhere, moved", true, {-40, 900}, true, layer},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FollowerTarget(c.visible, layer, c.follower, c.force), c.target) << c.label;
  }
}

}  // namespace
}  // namespace gamelogin
