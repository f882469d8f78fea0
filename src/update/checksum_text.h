// Checksum texts of the self-update: the CRC-32 of a file or a block as 8 lower-case
// hexadecimal digits. The launcher's names and log lines call them md5 for historical
// reasons; no MD5 digest is computed. An empty text means no checksum could be had; it
// never equals an announced checksum, so a failure always counts as a difference.
#pragma once

#include <cstdint>
#include <string>

#include "update/update_state.h"

namespace gamelogin {

// 8 hexadecimal digits with leading zeros, lower case.
std::string ChecksumText(uint32_t checksum);

// The file's checksum text; empty when it does not exist or cannot be read. Logged.
std::string calFileMd5(const std::string& path);

// The running program's checksum text (`program_path` is the program file), cached in the
// record's SelfMd5. Recomputed (and logged) when `force` is set or the cache is empty;
// otherwise the cache is returned without reading the file.
std::string calSelfMd5(UpdateState& state, const std::string& program_path, bool force);

}  // namespace gamelogin
