// The state file's section "setup": read once at start into the update record, and the
// two records the update worker writes after a version check. The state file is the
// record's ParamFile.
#pragma once

#include <string>
#include <string_view>

#include "update/update_state.h"
#include "util/result.h"

namespace gamelogin {

// Reads forcecopy, lastver, lastmd5, lastsrcpath, lastupdatetmp, noreplacemd5 and badmd5 from the
// state file into `state`; a non-empty lastver becomes CurVersion and a non-empty lastmd5 seeds the
// SelfMd5 cache. A missing or unreadable file reads as defaults. Logs what it read in any case.
void initloaclparam(UpdateState& state);

// The record's TmpFile, logged.
std::string getTmpFile(const UpdateState& state);

// The running program already has the announced checksum: nothing waits to be
// installed. Also sets the record's ForceCopy to 0 and clears its LastUpdateTmp. Fails
// ("cannot write the state file", with a log line naming the key at fault) when the
// record cannot be written; then none of its keys is changed in the file.
Result<void> WritePassedCheckRecord(UpdateState& state, std::string_view version,
                                    std::string_view checksum, std::string_view self_path);

// The build with `checksum` was refused because the program file cannot be replaced.
Result<void> WriteNoReplaceRecord(UpdateState& state, std::string_view checksum);

// The build with `checksum` was rolled back: it is recorded as bad, no build waits any
// more and none is named as the one in place (forcecopy 0; lastver, lastmd5 and
// lastupdatetmp empty); the five keys are written together.
Result<void> WriteRolledBackRecord(UpdateState& state, std::string_view checksum);

// A validated build waits in `tmp_file`. Fails as above.
Result<void> WritePendingBuildRecord(const UpdateState& state, std::string_view version,
                                     std::string_view checksum, std::string_view self_path,
                                     std::string_view tmp_file);

}  // namespace gamelogin
