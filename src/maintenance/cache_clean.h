// The cache cleaner's work after "YES": the lines it shows, and the script that deletes
// the cached files and flushes the DNS cache.
//
// The browser's cache records are removed through the browser engine itself, which also
// counts them; what the engine leaves on disk, the Flash player's shared objects and the
// DNS flush go into a script in the temporary folder that runs on its own and deletes
// itself at the end. Two forms of the script exist: the Windows batch text (kept line for
// line, because operators' support knows it) and the POSIX sh script this launcher runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/detached_process.h"
#include "startup/launcher_profile.h"
#include "util/program_launch.h"
#include "util/result.h"

namespace gamelogin {

// The ticked boxes: chkclearIE, chkclearFlash.
struct CleanChoice {
  bool Browser = false;
  bool Flash = false;
};

// What the removal of the browser's cache records came to: how many records it removed,
// or why it failed.
using BrowserCacheOutcome = Result<int64_t>;

// "aa_<ticks>_<random>_quorix_clear_cache.sh"
std::string CleanShellScriptName(uint32_t ticks, int32_t random);

// The sh script for the ticked boxes (LF line ends). Its steps, in order: the browser's
// cache folders below "$1" (browser box), the Flash player's shared objects below the home
// folder "$2" (Flash box), the DNS flush where the system offers one, its own deletion.
std::string CleanShellScriptText(const CleanChoice& choice);

// How the script is started: by /bin/sh with the two folders as its arguments, in the
// root folder, in the background. A relative script path is made absolute first.
ProgramLaunch CleanScriptLaunch(const std::string& script_path,
                                const std::string& browser_cache_folder,
                                const std::string& home_folder);

// Writes the script for `choice` to `script_path` (mode 0700, atomically) and starts it
// through `start` without waiting. Fails when it could not be written or started; a script
// that was not written is never started.
Result<void> RunCleanScript(const std::string& script_path, const CleanChoice& choice,
                            const std::string& browser_cache_folder, const std::string& home_folder,
                            const std::function<DetachedStart(const ProgramLaunch&)>& start);

// The lines for the dialog's log pane, in order: those shown when the cleaning begins,
// then those shown once the browser's cache records are removed (at once without the
// browser box).
std::vector<std::string> CleanLinesAtStart(const CleanChoice& choice, const LauncherTexts& texts);
std::vector<std::string> CleanLinesAfterBrowserCache(const CleanChoice& choice,
                                                     const BrowserCacheOutcome& outcome,
                                                     const LauncherTexts& texts);

}  // namespace gamelogin
