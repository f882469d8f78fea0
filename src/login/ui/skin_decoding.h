// The skin image decoded on a thread of its own. Decoding takes tens of milliseconds of
// processor time; started with the program, it runs while the interface thread sets up the
// browser engine and the second core has nothing else to do, rather than later beside the
// engine's web process, which needs a whole core to start.
#pragma once

#include <cairomm/surface.h>

#include <future>
#include <string_view>

#include "login/background_layer.h"
#include "platform/resources.h"

namespace gamelogin {

// A loaded skin image: how loading went, and the decoded picture when every step passed.
struct DecodedLayerImage {
  LayerImageLoad Load;
  Cairo::RefPtr<Cairo::ImageSurface> Image;
};

// Loads the image `name` on a thread of its own and decodes it with cairo's PNG reader,
// straight into the premultiplied form a per-pixel-alpha window composites. On a screen of
// `scale` 2 or more the picture with twice the pixels ("<name>@2x") is taken where the
// program carries it: its size is then given in the screen's units, half its pixels.
// `resources` must outlive the result.
std::future<DecodedLayerImage> StartDecodingLayerImage(const ResourceSource& resources,
                                                       std::string_view name, int scale);

}  // namespace gamelogin
