#include "gif.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "paint.h"
#include "platform/program_start.h"

namespace artwork {
namespace {

namespace fs = std::filesystem;

// Runs the program named by arguments[0] (looked up on PATH) with exactly these arguments,
// its standard output going to `output`; throws unless it ends with status 0.
void Run(const std::vector<std::string>& arguments, const fs::path& output) {
  if (const gamelogin::Result<void> ran =
          gamelogin::RunProgram({arguments, "", false}, output.string());
      !ran) {
    throw std::runtime_error(ran.Error().Reason + " (is it installed? scripts/setup)");
  }
}

// A folder of its own for the intermediate files, removed whatever happens.
class WorkFolder {
 public:
  WorkFolder() {
    std::string name = (fs::temp_directory_path() / "artwork-gif.XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
      throw std::runtime_error("cannot make a work folder in " +
                               fs::temp_directory_path().string());
    }
    path_ = name;
  }
  ~WorkFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  fs::path File(const std::string& name, size_t frame) const {
    return path_ / (name + std::to_string(frame));
  }
  fs::path File(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

}  // namespace

void WriteAnimatedGif(const std::vector<GifFrame>& frames, const std::string& path) {
  const WorkFolder work;
  // The frames' colours (alpha apart) side by side, for the one shared palette.
  std::vector<std::string> colours = {"pamcat", "-quiet", "-leftright"};
  for (size_t i = 0; i < frames.size(); ++i) {
    WritePng(frames[i].image, work.File("frame.png.", i).string());
    Run({"pngtopam", "-quiet", work.File("frame.png.", i).string()}, work.File("colour.ppm.", i));
    Run({"pngtopam", "-quiet", "-alpha", work.File("frame.png.", i).string()},
        work.File("alpha.pgm.", i));
    colours.push_back(work.File("colour.ppm.", i).string());
  }
  Run(colours, work.File("all.ppm"));
  Run({"pnmcolormap", "-quiet", "255", work.File("all.ppm").string()}, work.File("palette.ppm"));

  // Optimised, each frame stores only what changed from the one before.
  std::vector<std::string> assemble = {"gifsicle", "--optimize=2", "--loopcount=forever",
                                       "--disposal=background"};
  for (size_t i = 0; i < frames.size(); ++i) {
    Run({"pnmremap", "-quiet", "-nofloyd", "-mapfile=" + work.File("palette.ppm").string(),
         work.File("colour.ppm.", i).string()},
        work.File("mapped.ppm.", i));
    // With the alpha as a fourth plane, pamtogif makes every pixel less than half opaque
    // transparent, on a palette entry of its own.
    Run({"pamstack", "-quiet", "-tupletype=RGB_ALPHA", work.File("mapped.ppm.", i).string(),
         work.File("alpha.pgm.", i).string()},
        work.File("frame.pam.", i));
    Run({"pamtogif", "-quiet", work.File("frame.pam.", i).string()}, work.File("frame.gif.", i));
    assemble.push_back("--delay=" + std::to_string(frames[i].delay_centiseconds));
    assemble.push_back(work.File("frame.gif.", i).string());
  }
  Run(assemble, path);
}

}  // namespace artwork
