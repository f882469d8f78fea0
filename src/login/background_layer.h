// Decisions of the login window's background layer: the constant alpha of the skin, the
// order in which loading the skin image can fail and what each failure says, and when the
// login window has to be moved back onto the layer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/resources.h"

namespace gamelogin {

// The skin image and the alpha it is drawn with.
inline constexpr std::string_view kBackgroundImageName = "dlqbg";
inline constexpr int kBackgroundAlphaPercent = 100;

// The layer's designed size, kept when the skin image cannot be loaded.
inline constexpr int32_t kLayerDesignWidth = 967;
inline constexpr int32_t kLayerDesignHeight = 599;

// The follower timer's interval: it corrects any placement the move events did not cover.
inline constexpr unsigned kFollowerIntervalMs = 10;

// The constant alpha (0 to 255) for an alpha percentage; a percentage below 0 or above 100
// counts as 100.
uint8_t LayerConstantAlpha(int percent);

// Where loading the skin image stopped, in the order the steps run.
enum class LayerLoadFailure { Resource, Stream, Image };

// The message shown for a failed load of the image `name`.
std::string LayerLoadMessage(std::string_view name, LayerLoadFailure failure);

struct ImageSize {
  int32_t Width = 0;
  int32_t Height = 0;
};

// The steps of loading that need the display's image library; the window supplies them.
struct LayerImageLoader {
  // Makes a readable stream over the resource's bytes; false when none can be made.
  std::function<bool(const std::string& bytes)> OpenStream;
  // Decodes the opened stream into the layer's picture: its size, or nullopt when the bytes
  // hold no image.
  std::function<std::optional<ImageSize>()> Decode;
};

struct LayerImageLoad {
  // The image's size; 0 x 0 when a step failed.
  ImageSize Size;
  // The message to show when a step failed.
  std::optional<std::string> Message;
};

// Loads the image `name`: finds the resource, opens the stream and decodes it, stopping at
// the first step that fails.
LayerImageLoad LoadLayerImage(const ResourceSource& resources, std::string_view name,
                              const LayerImageLoader& loader);

struct WindowPosition {
  int32_t Left = 0;
  int32_t Top = 0;

  friend bool operator==(const WindowPosition&, const WindowPosition&) = default;
};

// Where the login window must go to lie on the layer's top-left corner, or nothing when it
// stays: a hidden layer pulls nothing, and a window already in place moves only when forced
// (a move of the layer forces it, the timer does not).
std::optional<WindowPosition> FollowerTarget(bool layer_visible, WindowPosition layer,
                                             WindowPosition follower, bool force);

}  // namespace gamelogin
