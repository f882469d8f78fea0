// The answer of the version page on the resource host.
#pragma once

#include <string>

#include "sim_state.h"

namespace operator_sim {

struct VersionAnswer {
  int status = 404;
  std::string body;
};

// From the file of `--version-page` when one is set (re-read on every request, so a test
// can change it between runs); otherwise "version|checksum|policy|build url|0|server info"
// once a version is set; otherwise 404, since a page that calls the running launcher
// current needs its checksum (`--checksum-of` the launcher's own file gives it).
VersionAnswer BuildVersionAnswer(const Settings& settings);

// CRC-32 of a file as the launcher writes it (8 lower-case hex digits); empty when unreadable.
std::string FileChecksumText(const std::string& path);

}  // namespace operator_sim
