// The state file's section "setup": read once at start into State(), and the two
// records the update worker writes after a version check.
#pragma once

#include <string>
#include <string_view>

#include "util/result.h"

namespace gamelogin {

// Reads forcecopy, lastver, lastmd5, lastsrcpath and lastupdatetmp from State()'s
// ParamFile into State(); a non-empty lastver becomes CurVersion and a non-empty lastmd5
// seeds the SelfMd5 cache. A missing or unreadable file reads as defaults. Logs what it
// read in any case.
void initloaclparam();

// State()'s TmpFile, logged.
std::string getTmpFile();

// The running program already has the announced checksum: nothing waits to be
// installed. Also sets State()'s ForceCopy to 0 and clears its LastUpdateTmp. Fails
// ("cannot write the state file", with a log line naming the key at fault) when the
// record cannot be written; then none of its keys is changed in the file.
Result<void> WritePassedCheckRecord(std::string_view version, std::string_view checksum,
                                    std::string_view selfPath);

// A validated build waits in `tmpFile`. Fails as above.
Result<void> WritePendingBuildRecord(std::string_view version, std::string_view checksum,
                                     std::string_view selfPath, std::string_view tmpFile);

}  // namespace gamelogin
