// The version page of the resource host: a "|"-separated text of version, checksum,
// restart policy, download address, an ignored field and a server-info template.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace gamelogin {

// Drops one pair of enclosing double quotes, only when the text has at least three
// characters and both begins and ends with a double quote.
std::string UnquoteVersionPage(std::string_view body);

// Splits into fields: CR and LF at the start of a field are skipped; a field ends at
// "|", CR, LF or the end; a single or double quote opens a stretch up to the next quote
// of the same kind (or the end) in which separators do not count, the quotes staying in
// the field; blanks stay; empty fields are dropped, so the following ones move up.
std::vector<std::string> SplitVersionFields(std::string_view text);

// The restart policy field as a decimal integer with an optional sign; text that is not
// such a number, a blank before or after the digits included, counts as 0.
int32_t ParseRestartPolicy(std::string_view field);

// What a publisher announces on the version page.
struct VersionPageFields {
  std::string Version;
  std::string Checksum;  // checksum text of the build (8 lower-case hex digits)
  int32_t RestartPolicy = 0;
  std::string DownloadUrl;
  // Field 6; without it the page ends after the download address.
  std::optional<std::string> ServerInfoUrl;
};

// The page text that UnquoteVersionPage and SplitVersionFields read back as exactly these
// fields (the ignored fifth field is written as "0"). Fails, naming the field, when a
// field is empty (the fields after it would move up), holds a separator, or has quotes
// that would make the reader run a field past its end.
Result<std::string> FormatVersionPage(const VersionPageFields& fields);

}  // namespace gamelogin
