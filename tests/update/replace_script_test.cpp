#include "update/replace_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::ReadFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(ReplaceScriptTest, ScriptNamesCarryTheClientId) {
  EXPECT_EQ(ShellScriptName("zur_4417"), "aa_zur_4417_update_quorix_self.sh");
}

// The whole texts, byte for byte, as written out in the reference files.
TEST(ReplaceScriptTest, ScriptTextsEqualTheirReferenceFiles) {
  const struct {
    const char* file;
    std::string text;
  } cases[] = {
      {"install_restart.sh", ShellScriptText(true)},
      {"install.sh", ShellScriptText(false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string expected =
        ReadFile(std::string(GAMELOGIN_TEST_DATA) + "/replace_script/" + c.file);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(c.text, expected);
  }
}

TEST(ReplaceScriptTest, ParametersAreQuotedInOrderBehindABlank) {
  const ReplaceScriptValues values{
      "/tmp/g/log.txt",   1234,      "gamelogin", "/tmp/g/aa_1234.zur_4417.quorix.tmp",
      "/opt/g/gamelogin", "/tmp/g/", "zur_4417"};
  // The leading blank lets the string follow a script name directly. Each value is quoted, the
  // number too, while ScriptArguments leaves the quotes out because each value is an argument of
  // its own.
  EXPECT_EQ(BatchParameterString(values),
            " \"/tmp/g/log.txt\" \"1234\" \"gamelogin\" \"/tmp/g/aa_1234.zur_4417.quorix.tmp\" "
            "\"/opt/g/gamelogin\" \"/tmp/g/\" \"zur_4417\"");
  EXPECT_THAT(ScriptArguments(values), ElementsAre("/tmp/g/log.txt", "1234", "gamelogin",
                                                   "/tmp/g/aa_1234.zur_4417.quorix.tmp",
                                                   "/opt/g/gamelogin", "/tmp/g/", "zur_4417"));
}

TEST(ReplaceScriptTest, ShellScriptStartsTheProgramOnlyWithRestart) {
  const std::string restart = ShellScriptText(true);
  const std::string plain = ShellScriptText(false);
  EXPECT_TRUE(restart.starts_with("#!/bin/sh\n"));
  // The -- ends the options of setsid, and the quotes around $5 keep a path with blanks in one
  // word.
  EXPECT_THAT(restart, HasSubstr("setsid -f -- \"$5\""));
  EXPECT_THAT(plain, Not(HasSubstr("setsid")));
  // The shell would take a carriage return as part of the last word on its line.
  EXPECT_THAT(plain, Not(HasSubstr("\r")));
}

}  // namespace
}  // namespace gamelogin
