#include "maintenance/cache_clean.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "log/write_log.h"
#include "util/replace_file.h"

namespace gamelogin {
namespace {

// The folders are only ever expanded inside double quotes and must be absolute: blanks,
// quotes, "$" and line breaks in them stay data, and none can pass for an option.
constexpr std::string_view kHead = R"(#!/bin/sh
# Cleans the launcher's caches. Written and started by the launcher's cache cleaner; it
# runs on its own and deletes itself at the end. Parameters: 1 the launcher's browser
# cache folder, 2 the home folder.
)";

// Only the cache folders: the cookies and the rest of the login state are in the browser's
// data folder, which this script never touches, so the player stays logged in. The
// folders themselves stay, with their modes, and so do the engine's salt files, which are
// keys rather than cached content.
constexpr std::string_view kBrowserStep = R"(
# The browser's disk cache, offline application cache and cache storage.
case $1 in
  /*)
    for dir in "$1/WebKitCache" "$1/applications" "$1/CacheStorage"; do
      if [ -d "$dir" ] && [ ! -L "$dir" ]; then
        find "$dir" -mindepth 1 ! -name salt -delete 2>/dev/null
      fi
    done
    ;;
esac
)";

// Only regular files ending in ".sol" go, at any depth; the folders and other files stay.
constexpr std::string_view kFlashStep = R"(
# The Flash player's shared objects.
case $2 in
  /*)
    for dir in "$2/.macromedia/Flash_Player" "$2/.adobe/Flash_Player"; do
      if [ -d "$dir" ]; then
        find "$dir" -type f -name '*.sol' -delete 2>/dev/null
      fi
    done
    ;;
esac
)";

// Systems without a resolver cache of their own have nothing to flush.
constexpr std::string_view kDnsStep = R"(
# The DNS cache.
if command -v resolvectl >/dev/null 2>&1; then
  resolvectl flush-caches >/dev/null 2>&1
fi
)";

// The shell expands $0 to the script path it was started with, which still resolves from the root
// folder because CleanScriptLaunch makes it absolute. This step has to come last.
constexpr std::string_view kSelfDeleteStep = R"(
rm -f -- "$0"
)";

}  // namespace

std::string CleanShellScriptName(uint32_t ticks, int32_t random) {
  return "aa_" + std::to_string(ticks) + "_" + std::to_string(random) + "_quorix_clear_cache.sh";
}

std::string CleanShellScriptText(const CleanChoice& choice) {
  // The head goes first because "#!" counts only as the first two bytes of a file. Each step's
  // text begins and ends with a line break, so steps can be left out without running others
  // together.
  std::string text(kHead);
  if (choice.Browser) {
    text += kBrowserStep;
  }
  if (choice.Flash) {
    text += kFlashStep;
  }
  text += kDnsStep;
  text += kSelfDeleteStep;
  return text;
}

ProgramLaunch CleanScriptLaunch(const std::string& script_path,
                                const std::string& browser_cache_folder,
                                const std::string& home_folder) {
  std::error_code error;
  std::filesystem::path script = std::filesystem::absolute(script_path, error);
  ProgramLaunch launch;
  launch.Argv = {"/bin/sh", error ? script_path : script.string(), browser_cache_folder,
                 home_folder};
  launch.WorkingFolder = "/";
  launch.Hidden = true;
  return launch;
}

Result<void> RunCleanScript(const std::string& script_path, const CleanChoice& choice,
                            const std::string& browser_cache_folder, const std::string& home_folder,
                            const std::function<DetachedStart(const ProgramLaunch&)>& start) {
  if (const Result<void> written =
          ReplaceFileContents(script_path, CleanShellScriptText(choice), 0700);
      !written) {
    return Failure{"script not written: " + written.Error().Reason};
  }
  const DetachedStart started =
      start(CleanScriptLaunch(script_path, browser_cache_folder, home_folder));
  if (!started) {
    return Failure{"script not started: " + started.Error().Reason};
  }
  return {};
}

std::vector<std::string> CleanLinesAtStart(const CleanChoice& choice, const LauncherTexts& texts) {
  if (!choice.Browser) {
    return {};
  }
  return {texts.TxtLogCleanBrowser};
}

std::vector<std::string> CleanLinesAfterBrowserCache(const CleanChoice& choice,
                                                     const BrowserCacheOutcome& outcome,
                                                     const LauncherTexts& texts) {
  std::vector<std::string> lines;
  if (choice.Browser) {
    // A failure gives two lines, the reason and then a count of 0; a removal of 12 records gives
    // just the count line with 12. Without the browser box the outcome is not looked at.
    if (!outcome) {
      lines.push_back(texts.TxtLogApiCleanError + outcome.Error().Reason);
    }
    lines.push_back(texts.TxtLogApiClean + std::to_string(outcome ? *outcome : 0));
  }
  if (choice.Flash) {
    lines.push_back(texts.TxtLogCleanFlash);
  }
  // Shown whatever the boxes say, as the script's DNS step is there for every choice.
  lines.push_back(texts.TxtLogCleanDns);
  return lines;
}

}  // namespace gamelogin
