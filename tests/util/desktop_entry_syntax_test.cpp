#include "util/desktop_entry_syntax.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

TEST(DesktopEntrySyntax, UnescapeReadsWhatEscapeWrites) {
  for (const char* value : {"", "plain", "a\\b", "line\nbreak", "tab\tcr\r", "\\n stays text"}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(UnescapeDesktopEntryValue(EscapeDesktopEntryValue(value)), value);
  }
}

TEST(DesktopEntrySyntax, UnescapeOfForeignEntries) {
  const struct {
    const char* written;
    const char* read;
  } cases[] = {
      {"a\\sb", "a b"},    // "\s" is the blank
      {"a\\;b", "a;b"},    // an unknown escape keeps its character
      {"ends\\", "ends"},  // a lone trailing backslash is dropped
      {"\\\\server", "\\server"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(UnescapeDesktopEntryValue(c.written), c.read);
  }
}

}  // namespace
}  // namespace gamelogin
