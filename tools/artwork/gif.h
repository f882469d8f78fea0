// Writing an animated GIF from cairo images: each frame is written as a PNG, turned into
// a GIF frame on one palette of 255 colours shared by all frames plus one transparent entry
// (netpbm's median cut), and the frames are assembled into an endless loop by gifsicle.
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
// the alpha. Throws std::runtime_error when a tool is missing or fails, or when the file
// cannot be written.
void WriteAnimatedGif(const std::vector<GifFrame>& frames, const std::string& path);

}  // namespace artwork
