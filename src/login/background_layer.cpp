/*
 * Holds the background layer's decisions as free functions that touch no window: results depend on
 * the arguments and, for loading, on the resource source and the loader's two callbacks. A failed
 * load comes back as a message for the caller to show.
 */
#include "login/background_layer.h"

namespace gamelogin {

uint8_t LayerConstantAlpha(int percent) {
  if (percent < 0 || percent > 100) {
    percent = 100;
  }
  // round(percent x 2.55) on the exact product, in hundredths so that no binary fraction
  // tips a half either way; halves go to the even neighbour.
  const int hundredths = percent * 255;
  // 50 percent gives 12750 hundredths, so 127 with rest 50; 127 is odd and becomes 128. 30 percent
  // gives 76 with rest 50 and stays 76.
  int alpha = hundredths / 100;
  const int rest = hundredths % 100;
  if (rest > 50 || (rest == 50 && alpha % 2 == 1)) {
    ++alpha;
  }
  return static_cast<uint8_t>(alpha);
}

std::string LayerLoadMessage(std::string_view name, LayerLoadFailure failure) {
  std::string message(name);
  switch (failure) {
    case LayerLoadFailure::Resource:
      return message + " :load error!";
    case LayerLoadFailure::Stream:
      return message + " :stream load error!";
    case LayerLoadFailure::Image:
      return message + " :image load error!";
  }
  return message;
}

LayerImageLoad LoadLayerImage(const ResourceSource& resources, std::string_view name,
                              const LayerImageLoader& loader) {
  const std::optional<std::string> bytes = resources.Find(name);
  if (!bytes) {
    return {{}, LayerLoadMessage(name, LayerLoadFailure::Resource)};
  }
  // Must precede Decode, which takes no bytes and works on the stream opened here.
  if (!loader.OpenStream(*bytes)) {
    return {{}, LayerLoadMessage(name, LayerLoadFailure::Stream)};
  }
  const std::optional<ImageSize> size = loader.Decode();
  if (!size) {
    return {{}, LayerLoadMessage(name, LayerLoadFailure::Image)};
  }
  return {*size, std::nullopt};
}

std::optional<WindowPosition> FollowerTarget(bool layer_visible, WindowPosition layer,
                                             WindowPosition follower, bool force) {
  if (!layer_visible) {
    return std::nullopt;
  }
  // Without force, equal positions yield no move, so repeated calls settle.
  if (follower == layer && !force) {
    return std::nullopt;
  }
  return layer;
}

}  // namespace gamelogin
