/*
 * Turns a file's CRC-32 into text and keeps the running program's own text in the shared update
 * state, so that later unforced calls need no file read.
 */
#include "update/checksum_text.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "log/write_log.h"
#include "update/crc32.h"
#include "util/text.h"

namespace gamelogin {

std::string ChecksumText(uint32_t checksum) {
  // Eight digits and the closing NUL: 0x1A2B becomes "00001a2b".
  char text[9];
  snprintf(text, sizeof text, "%08x", static_cast<unsigned>(checksum));
  return text;
}

std::string calFileMd5(const std::string& path) {
  std::string result;
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) {
    if (const Result<uint32_t> checksum = FileCrc32(path)) {
      result = ChecksumText(*checksum);
    }
  }
  Log(FormatS("calFileMd5:%s:%s", {result, path}));
  return result;
}

std::string calSelfMd5(UpdateState& state, const std::string& program_path, bool force) {
  if (!force) {
    std::string cached = state.Read([](const UpdateStateData& data) { return data.SelfMd5; });
    if (!cached.empty()) {
      return cached;
    }
  }
  const std::string result = calFileMd5(program_path);
  // After a failed read this stores an empty text, which the test above takes as no cache, so the
  // next call tries the file again.
  state.Modify([&](UpdateStateData& data) { data.SelfMd5 = result; });
  Log(FormatS("calSelfMd5:%s:%s", {result, program_path}));
  return result;
}

}  // namespace gamelogin
