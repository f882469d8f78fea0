/*
 * Pins the text rules of two small parsers with tables: GetUrlParam picks a value out of an
 * address or argument string, and SplitPair cuts a text in two.
 */
#include "startup/param_helpers.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

struct UrlParamCase {
  const char* source;
  const char* key;
  const char* expected;
};

// The first match wins, and its value runs to the next '&', so later '=' signs, a '#' part and
// percent escapes come back undecoded. A missing key, a key without '=' and an empty value all
// give "".
TEST(GetUrlParam, FollowsTheLookupRules) {
  const UrlParamCase cases[] = {
      {"host/a.php?zoneid=12&qid=7", "zoneid", "12"},
      {"host/a.php?zoneid=12&qid=7", "qid", "7"},
      {"a=1&b=2&a=3", "a", "1"},
      {"a=x=y&b=1", "a", "x=y"},
      {"a=&b=1", "a", ""},
      {"x=1&y=2", "z", ""},
      {"pid=5&id=3", "id", "5"},
      {"x=1&ZoneId=9", "zoneid", ""},
      {"NoUpdate=1&x=2", "noupdate", "1"},
      {"game.php?zoneid=5#top", "zoneid", "5#top"},
      {"fls_rv=10%20d", "fls_rv", "10%20d"},
      {"", "zoneid", ""},
      {"noupdate", "noupdate", ""},
      {"title=\xE5\x8C\xBA&x=1", "title", "\xE5\x8C\xBA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetUrlParam(c.source, c.key), c.expected) << c.source << " / " << c.key;
  }
}

// Without a separator the whole text goes to the right side and the left is emptied. Both outputs
// start as "stale" to show that they are overwritten.
TEST(SplitPair, CutsAtTheFirstSeparator) {
  const struct {
    const char* source;
    const char* left;
    const char* right;
  } cases[] = {
      {"1024*768", "1024", "768"}, {"1*2*3", "1", "2*3"}, {"*768", "", "768"},
      {"1024*", "1024", ""},       {"1024", "", "1024"},  {"", "", ""},
  };
  for (const auto& c : cases) {
    std::string left = "stale";
    std::string right = "stale";
    EXPECT_TRUE(SplitPair(c.source, '*', left, right));
    EXPECT_EQ(left, c.left) << c.source;
    EXPECT_EQ(right, c.right) << c.source;
  }
}

}  // namespace
}  // namespace gamelogin
