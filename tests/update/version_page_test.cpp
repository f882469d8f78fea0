/*
 * Checks the three steps that turn a version page's body into usable values. Unquoting strips the
 * body's outer quotes, splitting cuts the text into fields, and the policy parser turns one field
 * into a number. Each step is tested alone with a table of inputs.
 */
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

}  // namespace
}  // namespace gamelogin
