// Whether this user can replace the launcher's program file. The install script copies a
// build beside the program and renames it over the program, so it needs to create and
// rename files in the program's folder; a system-wide install or a read-only folder
// allows neither. Asked before a build is downloaded and before the script starts, so an
// install that cannot succeed is neither downloaded nor attempted.
#pragma once

#include <string>

#include "util/result.h"

namespace gamelogin {

// Creates and removes a hidden file in the program's folder. Fails with "cannot replace
// <program>: <why>" when that is refused or the program path is empty.
Result<void> CanReplaceProgram(const std::string& program_path);

}  // namespace gamelogin
