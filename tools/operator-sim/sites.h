// The routes of the two simulated hosts and of the control endpoint.
#pragma once

#include <httplib.h>

#include <string>

#include "sim_state.h"

namespace operator_sim {

// Prints one line to standard output at once (tests read it while the simulator runs).
void PrintLine(const std::string& line);

// Logs every request on arrival and applies the injected faults before routing.
// `label` names the host in log lines ("127.0.0.1:18417").
void InstallRequestHandling(httplib::Server& server, SimState& state, const std::string& label);

void RegisterLoginSite(httplib::Server& server, SimState& state);
void RegisterResourceSite(httplib::Server& server, SimState& state);

// "/__sim/..." on the login host: change settings, read or clear the request log.
void RegisterControl(httplib::Server& server, SimState& state);

}  // namespace operator_sim
