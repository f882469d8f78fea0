// Writing an animated GIF (GIF89a) from cairo images: one palette of 255 colours shared by
// all frames (median cut over their pixels) plus one transparent entry, LZW-compressed
// frames, and an endless loop.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace artwork {

struct GifFrame {
  cairo_surface_t* image;  // ARGB32, the same size in every frame
  int delay_centiseconds;
};

// Pixels less than half opaque become transparent, the others keep their colour without
// the alpha. Throws std::runtime_error when the file cannot be written.
void WriteAnimatedGif(const std::vector<GifFrame>& frames, const std::string& path);

}  // namespace artwork
