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
      {"closeup", ButtonGlyph::kClose, ButtonState::kUp},
      {"closeover", ButtonGlyph::kClose, ButtonState::kOver},
      {"closedown", ButtonGlyph::kClose, ButtonState::kDown},
      {"miniup", ButtonGlyph::kMinimise, ButtonState::kUp},
      {"miniover", ButtonGlyph::kMinimise, ButtonState::kOver},
      {"minidown", ButtonGlyph::kMinimise, ButtonState::kDown},
  };
  try {
    artwork::WritePng(artwork::DrawSkin().get(), folder + "dlqbg.png");
    for (const auto& button : buttons) {
      artwork::WritePng(artwork::DrawButton(button.glyph, button.state).get(),
                        folder + button.name + ".png");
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
