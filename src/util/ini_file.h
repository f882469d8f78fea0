// INI files with the private-profile rules: section and key names compared without
// case, values trimmed, the value is the text after the first "=", ";" lines and
// lines before the first section ignored, values read from files capped at 2047
// characters, a missing key gives the caller's default.
//
// Writes create the file when it is missing, keep every other section, key and line,
// are serialized process-wide, and replace the file atomically (written beside, then
// renamed), so a crash never leaves a half-written file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gamelogin {

// Parsed INI text (read-only view of the rules above, without the file-value cap).
class IniText {
 public:
  explicit IniText(std::string_view text);
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;

 private:
  std::string text_;
};

// A decimal or "0x" hexadecimal 32-bit integer (optionally signed); nullopt for anything else.
std::optional<int32_t> ParseIniInteger(std::string_view text);

// File operations. Reads never fail: an unreadable file gives the fallback.
std::string IniReadString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view fallback);
// The integer value, or `fallback` when the key is missing or not a number.
int32_t IniReadInt(const std::string& path, std::string_view section, std::string_view key,
                   int32_t fallback);
// Returns false (file untouched) when the file cannot be written.
bool IniWriteString(const std::string& path, std::string_view section, std::string_view key,
                    std::string_view value);

}  // namespace gamelogin
