// The previous build, kept while a newly installed one proves that it starts.
//
// An install that restarts the launcher keeps the program file it replaces as
// "aa_<ClientId>_previous_build" in the temporary folder and watches the new build for a
// bounded time (replace_script.h). The new build removes the kept copy once its login page
// has shown (or, in the widget role, the widget's window): that is its proof. A new build
// that ends abnormally or shows nothing in time is stopped, the kept copy is put back and
// started, and "aa_<ClientId>_rolled_back" is left with the reason. The previous build,
// running again, takes note of it at its next start: it logs the roll-back and marks the
// build as bad, so that it is not downloaded again until the version page announces
// another one. One previous build is kept, never more.
#pragma once

#include <string>
#include <string_view>

#include "update/update_state.h"

namespace gamelogin {

// The names in the temporary folder `temp_folder` (with its trailing "/").
std::string PreviousBuildPath(std::string_view temp_folder, std::string_view client_id);
std::string RollBackMarkPath(std::string_view temp_folder, std::string_view client_id);

// Once per start, after initloaclparam: when the install script rolled a build back, logs
// why, records the build (the pending record's lastmd5) as bad and clears the pending
// record, whose file the script has removed.
void TakeNoteOfRollBack(UpdateState& state, const std::string& temp_folder);

// The running build has shown its login page or widget window: the kept previous build is
// removed (with a log line), which also tells a watching install script that the build
// started. Later calls find nothing to do.
void ConfirmBuildStarted(const std::string& temp_folder, const std::string& client_id);

}  // namespace gamelogin
