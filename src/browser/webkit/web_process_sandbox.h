// The web processes run in the engine's bubblewrap sandbox where the machine lets it start:
// a page that takes over the engine then finds no files of the player's and no way out of
// the process's namespaces. The pages need nothing on disk (the Flash emulator comes from
// the launcher's own URI scheme), so no path is added to what the sandbox shows.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browser/web_process_confinement.h"

namespace gamelogin {

// Turns the sandbox on for `context`, which must not have started a web process yet, when
// bubblewrap can make its namespaces here and the display has a socket file the sandbox
// can show. Otherwise leaves it off and returns the log line that says so: a launcher
// without the sandbox still works, one whose web process cannot draw would end.
std::optional<std::string> ConfineWebProcesses(WebKitWebContext* context);

// The process ids of the engine's web processes below this process.
std::vector<int> WebProcessIds();

// The confinement of the first web process below this process; none while there is none.
std::optional<Confinement> WebProcessConfinement();

// Waits on the main loop (for at most half a minute) for the first web process to run, then
// calls `log` once with the line about its confinement.
void ReportWebProcessConfinement(std::function<void(const std::string&)> log);

}  // namespace gamelogin
