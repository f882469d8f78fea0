/*
 * Converts text to and from the escaped form of desktop entry values and quotes Exec arguments,
 * one character at a time. An Exec argument is quoted first and escaped second, so one backslash
 * in it becomes four in the file.
 */
#include "util/desktop_entry_syntax.h"

namespace gamelogin {

std::string EscapeDesktopEntryValue(std::string_view value) {
  std::string out;
  for (const char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string UnescapeDesktopEntryValue(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    // The increment consumes the escaped character too, so in \\n the second backslash is data and
    // the n stays a letter.
    if (++i == value.size()) {
      break;
    }
    switch (value[i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        out += value[i];
    }
  }
  return out;
}

std::string QuoteDesktopExecArgument(std::string_view argument) {
  std::string out = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '%') {
      // A percent sign takes no backslash: 50% becomes "50%%".
      out += "%%";
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

}  // namespace gamelogin
