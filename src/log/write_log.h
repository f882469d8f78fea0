// The launcher's log: one line per call, "yyyy-mm-dd hh:mm:ss" local time, one blank,
// the text, CR LF, appended to the process's log file. Callable from any thread; lines never
// interleave. Never fails towards the caller: a line that cannot be written is lost.
//
// Every part of the launcher writes to it, so it is the one service that stays
// process-wide: the program entry names the file and the clock once, before any window or
// thread exists, and everything else only appends.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace gamelogin {

void Log(std::string_view text);

// The process's log file; until it is set, Log writes to "./aa_updateself_log.txt".
void SetLogFile(std::string path);
std::string LogFile();

// The local time the stamps are taken from; until it is set, every stamp reads
// "0000-00-00 00:00:00".
void SetLogClock(std::function<CalendarTime()> local_now);

}  // namespace gamelogin
