/*
 * Turns locale names into language tags by a rewrite and a shape check: a name is cut and given
 * hyphens, then kept only if it has the form of a tag and is not yet in the list. The order of the
 * input survives, so the most preferred tag stays first.
 */
#include "browser/preferred_languages.h"

#include <algorithm>
#include <string_view>

namespace gamelogin {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiAlnum(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// A language of 2 or 3 letters, then subtags of 2 to 8 letters or digits ("zh-CN",
// "sr-Latn-RS"): the shape BCP 47 gives the tags a locale can name.
bool IsLanguageTag(std::string_view tag) {
  size_t start = 0;
  bool first = true;
  // With `<=`, an empty tag or a trailing hyphen still yields an empty part, which the length
  // checks refuse.
  while (start <= tag.size()) {
    const size_t end = std::min(tag.find('-', start), tag.size());
    const std::string_view part = tag.substr(start, end - start);
    if (first) {
      if (part.size() < 2 || part.size() > 3 || !std::all_of(part.begin(), part.end(), IsAsciiLetter)) {
        return false;
      }
    } else if (part.size() < 2 || part.size() > 8 ||
               !std::all_of(part.begin(), part.end(), IsAsciiAlnum)) {
      return false;
    }
    first = false;
    start = end + 1;
  }
  return true;
}

std::string TagOf(std::string_view locale_name) {
  locale_name = locale_name.substr(0, locale_name.find_first_of(".@"));
  std::string tag(locale_name);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

}  // namespace

std::vector<std::string> PreferredLanguages(const std::vector<std::string>& locale_names) {
  std::vector<std::string> tags;
  for (const std::string& name : locale_names) {
    std::string tag = TagOf(name);
    // "zh_CN.UTF-8" and "zh_CN" both become "zh-CN", so the second is dropped; "C" has one letter
    // and fails the check.
    if (IsLanguageTag(tag) && std::find(tags.begin(), tags.end(), tag) == tags.end()) {
      tags.push_back(std::move(tag));
    }
  }
  if (tags.empty()) {
    tags.emplace_back(kFallbackLanguage);
  }
  return tags;
}

}  // namespace gamelogin
