// The launcher's log: one line per call, "yyyy-mm-dd hh:mm:ss" local time, one blank,
// the text, CR LF, appended to the named file. Callable from any thread; lines never
// interleave. Never fails towards the caller: a line that cannot be written is lost.
#pragma once

#include <string_view>

namespace gamelogin {

void WriteLog(std::string_view file, std::string_view text);

// WriteLog to the process's own log file (UpdateState's LogFile).
void Log(std::string_view text);

}  // namespace gamelogin
