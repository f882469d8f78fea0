/*
 * Pins down the text of the self-replacement scripts, batch and sh, and the values handed to them.
 * Both forms take seven positional values in the same order, so the placeholders in the script
 * texts and the output of BatchParameterString and ScriptArguments must change together. The
 * restart flag only decides whether the script starts the program again after copying.
 */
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

// The batch form writes this line twice, as its first line and after deleting the new build, to
// frame one run in the log.
const std::string kStarsLine = "echo " + std::string(48, '*') + " >>%1";

TEST(ReplaceScriptTest, ScriptNamesCarryTheClientId) {
  EXPECT_EQ(BatchScriptName("zur_4417"), "aa_zur_4417_update_quorix_self.bat");
  EXPECT_EQ(ShellScriptName("zur_4417"), "aa_zur_4417_update_quorix_self.sh");
}

TEST(ReplaceScriptTest, BatchWithRestartHasTwelveLines) {
  // In start "" %5 the empty quotes are the window title. Without them start would take the quoted
  // path as the title and run nothing. The last line appends its pattern directly to %6, so the
  // folder value has to end in a separator.
  EXPECT_THAT(BatchScriptLines(true),
              ElementsAre(kStarsLine, "TASKKILL /f /PID %2 >>%1 2>&1",
                          "TASKKILL /f /im %3 >>%1 2>&1", "TASKKILL /f /im %3 >>%1 2>&1",
                          "echo \"start copy file\" >>%1", "copy /Y %4 %5 >>%1 2>&1",
                          "echo \"end copy file\" >>%1", "echo \"start exe\" >>%1", "start \"\" %5",
                          "del /q %4", kStarsLine, "del /q %6aa_*.%7.quorix.tmp"));
}

TEST(ReplaceScriptTest, BatchWithoutRestartLeavesOutTheStart) {
  // Ten lines remain: only the "start exe" echo and the start itself are gone, while both
  // deletions stay.
  EXPECT_THAT(
      BatchScriptLines(false),
      ElementsAre(kStarsLine, "TASKKILL /f /PID %2 >>%1 2>&1", "TASKKILL /f /im %3 >>%1 2>&1",
                  "TASKKILL /f /im %3 >>%1 2>&1", "echo \"start copy file\" >>%1",
                  "copy /Y %4 %5 >>%1 2>&1", "echo \"end copy file\" >>%1", "del /q %4", kStarsLine,
                  "del /q %6aa_*.%7.quorix.tmp"));
}

// The whole texts, byte for byte, as written out in the reference files: the batch form
// with CR LF line ends, the sh script with LF.
TEST(ReplaceScriptTest, ScriptTextsEqualTheirReferenceFiles) {
  const struct {
    const char* file;
    std::string text;
  } cases[] = {
      {"install_restart.bat", BatchScriptText(true)},
      {"install.bat", BatchScriptText(false)},
      {"install_restart.sh", ShellScriptText(true)},
      {"install.sh", ShellScriptText(false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string expected =
        ReadFile(std::string(GAMELOGIN_TEST_DATA) + "/replace_script/" + c.file);
    // An ASSERT leaves the whole test, so the cases after an empty reference file are not
    // compared.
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
