/*
 * Builds the status and body of the version page from a Settings object: the content of a file as
 * it stands, a line put together from single settings, or a 404. FileChecksumText supplies the
 * checksum field when none is given outright, and its empty result for an unreadable file lets
 * BuildVersionAnswer go on to the next source.
 */
#include "version_page.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace operator_sim {

std::string FileChecksumText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return "";
  }
  uLong crc = crc32(0L, Z_NULL, 0);
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read may come up short, so gcount and not the buffer size tells how many bytes to
    // add.
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(in.gcount()));
  }
  // Reaching the end of the file also ends the loop; bad tells a read error apart from it.
  if (in.bad()) {
    return "";
  }
  char text[9];
  std::snprintf(text, sizeof text, "%08lx", static_cast<unsigned long>(crc & 0xffffffffUL));
  return text;
}

VersionAnswer BuildVersionAnswer(const Settings& settings) {
  if (!settings.version_page_file.empty()) {
    std::ifstream in(settings.version_page_file, std::ios::binary);
    if (!in) {
      return {404, "version page file not readable\n"};
    }
    std::ostringstream body;
    body << in.rdbuf();
    return {200, body.str()};
  }
  if (settings.version.empty()) {
    return {404, "no version announced (see --version, --version-page)\n"};
  }
  const std::string build_path =
      settings.build.empty() ? "" : settings.builds_dir + "/" + settings.build;
  std::string checksum = settings.checksum;
  if (checksum.empty() && !settings.checksum_of.empty()) {
    checksum = FileChecksumText(settings.checksum_of);
  }
  if (checksum.empty() && !build_path.empty()) {
    checksum = FileChecksumText(build_path);
  }
  std::string build_url = settings.build_url;
  if (build_url.empty()) {
    // Never leave the field empty: the launcher skips empty fields and the rest would move up.
    build_url = settings.ResourceOrigin() + "/builds/" +
                (settings.build.empty() ? std::string("gamelogin") : settings.build);
  }
  // Version 1.2 with checksum 0a1b2c3d and the default policy starts the line as
  // "1.2|0a1b2c3d|0|".
  return {200, settings.version + "|" + checksum + "|" + settings.policy + "|" + build_url + "|0|" +
                   settings.ServerInfoTemplate()};
}

}  // namespace operator_sim
