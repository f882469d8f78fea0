#include "util/desktop_entry_syntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace gamelogin {
namespace {

// Whatever a title or path holds stays on the Exec line and reads back as it was.
TEST(DesktopEntrySyntax, ValuesReadBackAsWritten) {
  for (const std::string value :
       {"", "plain", "a\\b", "line\nbreak", "tab\tcr\r", "\\n stays text", " leading blank",
        "\tleading tab", "Exec=/bin/evil"}) {
    SCOPED_TRACE(value);
    const std::string text = DesktopEntryFileText({{"Name", "x"}, {"Exec", value}});
    EXPECT_EQ(DesktopEntryExec(text), value);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
  }
  EXPECT_EQ(DesktopEntryFileText({{"Type", "Application"}, {"Name", " a\\b\nc"}}),
            "[Desktop Entry]\nType=Application\nName=\\sa\\\\b\\nc\n");
}

TEST(DesktopEntrySyntax, ExecOfForeignEntries) {
  const struct {
    const char* entry;
    std::optional<std::string> exec;
  } cases[] = {
      {"[Desktop Entry]\nExec=a\\sb\n", "a b"},  // "\s" is the blank
      {"# mine\n[Desktop Entry]\nExec=\\\\server\n", "\\server"},
      {"[Desktop Entry]\nName=x\n", std::nullopt},
      {"[Other]\nExec=/bin/true\n", std::nullopt},
      {"not an entry\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(DesktopEntryExec(c.entry), c.exec);
  }
}

}  // namespace
}  // namespace gamelogin
