// Draws the launcher's images and writes them as PNG files (the widget's animation as a
// GIF) into the given folder (normally resources/), the icon also at the icon theme's sizes
// into its icons/ folder. Usage: artwork <output-folder>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "artwork.h"
#include "gif.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output-folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  using artwork::ButtonGlyph;
  using artwork::ButtonState;
  const struct {
    const char* name;
    ButtonGlyph glyph;
    ButtonState state;
  } buttons[] = {
      {"closeup", ButtonGlyph::Close, ButtonState::Up},
      {"closeover", ButtonGlyph::Close, ButtonState::Over},
      {"closedown", ButtonGlyph::Close, ButtonState::Down},
      {"miniup", ButtonGlyph::Minimise, ButtonState::Up},
      {"miniover", ButtonGlyph::Minimise, ButtonState::Over},
      {"minidown", ButtonGlyph::Minimise, ButtonState::Down},
  };
  try {
    // The skin and the buttons also at twice the pixels, for screens at double scale.
    artwork::WritePng(artwork::DrawSkin().get(), folder + "dlqbg.png");
    artwork::WritePng(artwork::DrawSkin(2).get(), folder + "dlqbg@2x.png");
    for (const auto& button : buttons) {
      for (const int scale : {1, 2}) {
        artwork::WritePng(artwork::DrawButton(button.glyph, button.state, scale).get(),
                          folder + button.name + (scale == 2 ? "@2x" : "") + ".png");
      }
    }
    artwork::WritePng(artwork::DrawIcon(64).get(), folder + "icon.png");
    // The same icon at the sizes of the desktop's icon theme, which the install puts there.
    std::filesystem::create_directories(folder + "icons");
    for (const int size : artwork::kThemeIconSizes) {
      artwork::WritePng(artwork::DrawIcon(size).get(),
                        folder + "icons/" + std::to_string(size) + "x" + std::to_string(size) + ".png");
    }
    const std::vector<artwork::Surface> frames = artwork::DrawWidgetFrames();
    std::vector<artwork::GifFrame> gif_frames;
    for (const artwork::Surface& frame : frames) {
      gif_frames.push_back({frame.get(), artwork::kWidgetFrameCentiseconds});
    }
    artwork::WriteAnimatedGif(gif_frames, folder + "widget.gif");
    artwork::WritePng(artwork::DrawWidgetStill().get(), folder + "widgetstill.png");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "artwork: %s\n", error.what());
    return 1;
  }
  return 0;
}
