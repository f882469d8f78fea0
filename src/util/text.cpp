/*
 * Works on single bytes without asking the locale. TrimBlanksAndTabs returns a view into its
 * input, so that text must outlive the result.
 */
#include "util/text.h"

namespace gamelogin {

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Comparing sizes first spares the two lowered copies when the lengths differ.
  return a.size() == b.size() && AsciiLower(a) == AsciiLower(b);
}

bool Contains(std::string_view text, std::string_view part) {
  return !part.empty() && text.find(part) != std::string_view::npos;
}

std::string_view TrimBlanksAndTabs(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  const size_t last = text.find_last_not_of(" \t");
  // For "  a b" plus a tab, first is 2 and last is 4, so 3 characters remain.
  return text.substr(first, last - first + 1);
}

std::string FormatS(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A "%" at the end or before any other character is copied as it stands: "5%d" stays "5%d".
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == 's') {
        if (next != args.end()) {
          out += *next++;
        }
        ++i;
        continue;
      }
      if (pattern[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace gamelogin
