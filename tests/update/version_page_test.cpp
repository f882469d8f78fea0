#include "update/version_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gamelogin {
namespace {

using Fields = std::vector<std::string>;

// Three quotes in a row lose the outer two and leave one. Single quotes do not count as enclosing.
TEST(VersionPage, UnquotesOnlyAnEnclosingPairOfAtLeastThreeCharacters) {
  const struct {
    const char* body;
    const char* text;
  } cases[] = {
      {"\"1.0.9.0|cbf43926|0|http://h/b\"", "1.0.9.0|cbf43926|0|http://h/b"},
      {"\"\"", "\"\""},  // two quotes alone stay
      {"\"a\"", "a"},
      {"\"\"\"", "\""},
      {"\"a", "\"a"},
      {"a\"", "a\""},
      {"'a'", "'a'"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnquoteVersionPage(c.body), c.text) << c.body;
  }
}

// Bars, CR and LF all separate, and empty fields vanish, so "a||b" gives two fields and later
// positions shift. A quote opening mid-field, as in x'b, also hides separators.
TEST(VersionPage, SplitsFieldsByTheRules) {
  const struct {
    const char* text;
    Fields fields;
  } cases[] = {
      {"1.0.9.0|CBF43926|0|http://h/b.exe", {"1.0.9.0", "CBF43926", "0", "http://h/b.exe"}},
      {"a||b|c|d", {"a", "b", "c", "d"}},
      {"|a|", {"a"}},
      {"", {}},
      {"\r\n", {}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"\r\n\r\na|b\r\n", {"a", "b"}},
      {" a | b ", {" a ", " b "}},
      {"a|\"b|c\"|d", {"a", "\"b|c\"", "d"}},
      {"a|x'b|\r\nc'y|d", {"a", "x'b|\r\nc'y", "d"}},
      {"a|'b\"|c'|d", {"a", "'b\"|c'", "d"}},  // the other quote does not close
      {"a|\"b|c", {"a", "\"b|c"}},             // unclosed quote runs to the end
      {"1|2|3|4|5|http://h/info?z=%s", {"1", "2", "3", "4", "5", "http://h/info?z=%s"}},
      {"\xE7\x89\x88|b", {"\xE7\x89\x88", "b"}},  // UTF-8 passes through
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitVersionFields(c.text), c.fields) << c.text;
  }
}

// Blanks and hex give 0 here, though ParseIniInteger accepts both.
TEST(VersionPage, RestartPolicyIsAnIntegerOrZero) {
  const struct {
    const char* field;
    int32_t policy;
  } cases[] = {{"2", 2},  {"1", 1},   {"0", 0},   {"x", 0},           {"", 0},
               {"2x", 0}, {"-1", -1}, {"+2", 2},  {"99999999999", 0}, {"2 ", 0},
               {" 2", 0}, {"\t1", 0}, {"0x2", 0}, {"+-2", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRestartPolicy(c.field), c.policy) << c.field;
  }
}

// What the publishing tool writes must come back field by field, as the worker reads it.
TEST(VersionPage, FormattedPageReadsBackAsTheSameFields) {
  const struct {
    VersionPageFields fields;
    const char* page;
  } cases[] = {
      {{"1.0.9.0", "0a1b2c3d", 2, "http://res.example/builds/gl", std::nullopt},
       "1.0.9.0|0a1b2c3d|2|http://res.example/builds/gl"},
      {{"1.0.9.0", "cbf43926", 0, "http://r/b", "http://l/api/serverinfo.php?zoneid=%s"},
       "1.0.9.0|cbf43926|0|http://r/b|0|http://l/api/serverinfo.php?zoneid=%s"},
      // An unclosed quote runs to the end of the text, which is the last field's end anyway.
      {{"1.1", "ffffffff", -1, "http://r/it's(1)", std::nullopt}, "1.1|ffffffff|-1|http://r/it's(1)"},
      // Quotes that close within their field stay, as the reader keeps them.
      {{"1.0", "00000000", 1, "http://r/\"b\"/d", std::nullopt}, "1.0|00000000|1|http://r/\"b\"/d"},
  };
  for (const auto& c : cases) {
    const Result<std::string> page = FormatVersionPage(c.fields);
    ASSERT_TRUE(page) << c.page << ": " << page.Error().Reason;
    EXPECT_EQ(*page, c.page);
    const Fields read = SplitVersionFields(UnquoteVersionPage(*page));
    ASSERT_GE(read.size(), 4u) << c.page;
    EXPECT_EQ(read[0], c.fields.Version);
    EXPECT_EQ(read[1], c.fields.Checksum);
    EXPECT_EQ(ParseRestartPolicy(read[2]), c.fields.RestartPolicy);
    EXPECT_EQ(read[3], c.fields.DownloadUrl);
    if (c.fields.ServerInfoUrl) {
      ASSERT_EQ(read.size(), 6u) << c.page;
      EXPECT_EQ(read[5], *c.fields.ServerInfoUrl);
    } else {
      EXPECT_EQ(read.size(), 4u) << c.page;
    }
  }
}

TEST(VersionPage, RefusesFieldsTheReaderWouldSeeOtherwise) {
  const struct {
    VersionPageFields fields;
    const char* reason;
  } cases[] = {
      {{"", "cbf43926", 0, "http://r/b", std::nullopt}, "the version is empty"},
      {{"1.0", "cbf43926", 0, "", std::nullopt}, "the download address is empty"},
      {{"1.0", "cbf43926", 0, "http://r/b", ""}, "the server-info address is empty"},
      {{"1.0", "cbf43926", 0, "http://r/a|b", std::nullopt}, "the download address holds"},
      {{"1.0\n", "cbf43926", 0, "http://r/b", std::nullopt}, "the version holds"},
      {{"1'0", "cbf43926", 0, "http://r/b", std::nullopt}, "a quote in the fields"},
      // Stripped as an enclosing pair: the version and the address would both lose one.
      {{"\"1.0", "cbf43926", 0, "http://r/b\"", std::nullopt}, "a quote in the fields"},
  };
  for (const auto& c : cases) {
    const Result<std::string> page = FormatVersionPage(c.fields);
    ASSERT_FALSE(page) << c.reason << ": " << *page;
    EXPECT_NE(page.Error().Reason.find(c.reason), std::string::npos) << page.Error().Reason;
  }
}

}  // namespace
}  // namespace gamelogin
