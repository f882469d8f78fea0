#include "update/version_page.h"

#include <utility>

#include "util/ini_file.h"

namespace gamelogin {

std::string UnquoteVersionPage(std::string_view body) {
  // A quote left at the front would make SplitVersionFields take the separators up to the next
  // double quote as text.
  if (body.size() >= 3 && body.front() == '"' && body.back() == '"') {
    body = body.substr(1, body.size() - 2);
  }
  return std::string(body);
}

std::vector<std::string> SplitVersionFields(std::string_view text) {
  const auto is_line_end = [](char c) { return c == '\r' || c == '\n'; };
  std::vector<std::string> fields;
  size_t i = 0;
  while (true) {
    while (i < text.size() && is_line_end(text[i])) ++i;
    if (i == text.size())
      break;
    std::string field;
    while (i < text.size() && text[i] != '|' && !is_line_end(text[i])) {
      const char c = text[i++];
      field += c;
      if (c != '"' && c != '\'')
        continue;
      // The quoted stretch is copied whole: a"b|c"|d gives the fields a"b|c" and d.
      const size_t close = text.find(c, i);
      const size_t stop = close == std::string_view::npos ? text.size() : close + 1;
      field.append(text.substr(i, stop - i));
      i = stop;
    }
    if (!field.empty())
      fields.push_back(std::move(field));
    if (i < text.size() && text[i] == '|')
      ++i;
  }
  return fields;
}

int32_t ParseRestartPolicy(std::string_view field) {
  // Blanks stay in a field, and a field with a blank is not a number: "2 " counts as 0.
  if (field.find_first_not_of("+-0123456789") != std::string_view::npos) {
    // This also keeps out "0x10", which ParseIniInteger would read as 16.
    return 0;
  }
  return ParseIniInteger(field).value_or(0);
}

Result<std::string> FormatVersionPage(const VersionPageFields& fields) {
  std::vector<std::pair<const char*, std::string>> named = {
      {"version", fields.Version},
      {"checksum", fields.Checksum},
      {"restart policy", std::to_string(fields.RestartPolicy)},
      {"download address", fields.DownloadUrl},
  };
  if (fields.ServerInfoUrl) {
    named.emplace_back("ignored field", "0");
    named.emplace_back("server-info address", *fields.ServerInfoUrl);
  }
  std::string page;
  std::vector<std::string> expected;
  for (const auto& [name, value] : named) {
    if (value.empty()) {
      return Failure{std::string("the ") + name + " is empty"};
    }
    if (value.find_first_of("|\r\n") != std::string::npos) {
      return Failure{std::string("the ") + name + " holds a \"|\" or a line end: " + value};
    }
    if (!page.empty()) {
      page += '|';
    }
    page += value;
    expected.push_back(value);
  }
  // Quotes are legal in a field as long as they close within it; reading the page back
  // is the one sure test that the launcher sees the same fields.
  if (SplitVersionFields(UnquoteVersionPage(page)) != expected) {
    return Failure{"a quote in the fields would change how the launcher reads the page: " + page};
  }
  return page;
}

}  // namespace gamelogin
