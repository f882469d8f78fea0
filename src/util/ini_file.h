// INI files with the private-profile rules: section and key names compared without
// case, values trimmed, the value is the text after the first "=", ";" lines and
// lines before the first section ignored, values read from files capped at 2047
// characters, a missing key gives the caller's default. Lines may end in CR LF, LF or
// CR; a leading UTF-8 byte-order mark is skipped; a value ends at a NUL byte. Only the
// first section of a name is read and written.
//
// Writes create the file when it is missing, keep every other section, key and line,
// are serialized process-wide, and replace the file atomically (written beside, then
// renamed), so a crash never leaves a half-written file. Written files use CR LF; a new
// file gets mode 0600, a rewritten one keeps its mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "util/result.h"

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

// One load of an INI file for reading several keys: every answer is what IniReadString
// would have given for the file as it was when the view was made. A missing, unreadable
// or oversized file, or anything but a regular file (a symbolic link included), gives
// every fallback.
class IniFileView {
 public:
  explicit IniFileView(const std::string& path);
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // The integer value, or `fallback` when the key is missing or not a number.
  int32_t ReadInt(std::string_view section, std::string_view key, int32_t fallback) const;

 private:
  std::optional<std::string> text_;  // nullopt when the file could not be read
};

// File operations, each loading the file once. Reads never fail: an unreadable file gives
// the fallback.
std::string IniReadString(const std::string& path, std::string_view section, std::string_view key,
                          std::string_view fallback);

using IniKeyValue = std::pair<std::string_view, std::string_view>;

// Why a write changed nothing.
struct IniWriteFailure {
  // The first refused pair, or 0 when the file itself is at fault.
  size_t Pair = 0;
  std::string Reason;
};

using IniWriteResult = Result<void, IniWriteFailure>;

// Sets the keys of one section in list order with one rewrite of the file; the result is
// byte for byte what one IniWriteString per pair, in the same order, would leave. All or
// nothing: fails (file untouched) when the file cannot be written, when something other
// than a regular file (a symbolic link included) is in its place, and when any name or
// value would not read back as written (line breaks, NUL, "=" in a key, "]" in a section,
// empty names, blanks, tabs, vertical tabs or form feeds at either end of a value, values
// over the 2047 characters a read gives back). An empty list writes nothing and succeeds (given a path).
IniWriteResult IniWriteStrings(const std::string& path, std::string_view section,
                               std::span<const IniKeyValue> pairs);
// IniWriteStrings with a single pair.
IniWriteResult IniWriteString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view value);

}  // namespace gamelogin
