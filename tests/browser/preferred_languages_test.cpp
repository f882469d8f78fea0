#include "browser/preferred_languages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gamelogin {
namespace {

using Tags = std::vector<std::string>;

TEST(PreferredLanguages, TurnsLocaleNamesIntoLanguageTags) {
  const struct {
    Tags names;
    Tags expected;
  } cases[] = {
      // GLib's list for LANG=zh_CN.UTF-8.
      {{"zh_CN.UTF-8", "zh_CN", "zh.UTF-8", "zh", "C"}, {"zh-CN", "zh"}},
      {{"de_DE.UTF-8@euro", "de_DE@euro", "de_DE", "de", "C"}, {"de-DE", "de"}},
      {{"sr_RS@latin", "sr_RS", "sr", "C"}, {"sr-RS", "sr"}},
      // LANGUAGE=en_GB:fr gives an order of preference of its own.
      {{"en_GB", "en", "fr", "C"}, {"en-GB", "en", "fr"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PreferredLanguages(c.names), c.expected) << c.names.front();
  }
}

TEST(PreferredLanguages, FallsBackWhereTheLocaleNamesNoLanguage) {
  const Tags fallback{kFallbackLanguage};
  for (const Tags& names : {Tags{"C.UTF-8", "C"}, Tags{"POSIX", "C"}, Tags{"C"}, Tags{},
                            Tags{"", "x", "1234_56", "toolongcode"}}) {
    EXPECT_EQ(PreferredLanguages(names), fallback) << (names.empty() ? "(none)" : names.front());
  }
}

}  // namespace
}  // namespace gamelogin
