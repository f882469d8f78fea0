/*
 * Takes the built-in profile, lets ExpandProfile replace its name patterns in place, and checks
 * the finished file names, address and titles. ConfigFileName and ClientId are then read from the
 * same profile. Further tests change the id and prefix first, or compare against an untouched
 * copy, to show which members feed the results and which must stay as they were.
 */
#include "startup/profile_expand.h"

#include <gtest/gtest.h>

#include <string>

#include "builtin_profile_settings.h"
#include "fakes/temp_folder.h"
#include "login/login_form_setup.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// Moves on by one character after each hit, so overlapping occurrences are counted too.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(ExpandProfile, FormatsThisBuildsPatterns) {
  LauncherProfile profile = BuiltInProfile();
  ExpandProfile(profile);
  EXPECT_EQ(profile.LogFileName, "aa_updateself_4417zur_log.txt");
  EXPECT_EQ(profile.ParamFileName, "aa_updateself_4417zur_param.ini");
  EXPECT_EQ(profile.VersionPageUrl,
            "http://" + std::string(kBuiltInResourceHost) + "/ravnwd/4417/loginver.html");
  EXPECT_EQ(profile.GameTitle, "4417Qelmara");
  EXPECT_EQ(profile.ZoneTitleFormat, "4417-Qelmara-%s区");
  EXPECT_EQ(profile.LauncherTitle, "4417Qelmara极速登录器");
  EXPECT_EQ(ConfigFileName(profile), "4417_pm_config.ini");
  EXPECT_EQ(ClientId(profile), "zur_4417");
}

// The zone title is formatted twice: ExpandProfile fills in the prefix, and the zone number
// follows later. Exactly one "%s" must therefore survive the first pass, with no doubled percent
// sign left over, or the second pass could not insert "12".
TEST(ExpandProfile, LeavesTheZoneTitleAPatternWithOneSlot) {
  LauncherProfile profile = BuiltInProfile();
  ExpandProfile(profile);
  EXPECT_EQ(Count(profile.ZoneTitleFormat, "%s"), 1u);
  EXPECT_EQ(Count(profile.ZoneTitleFormat, "%%"), 0u);
  EXPECT_EQ(FormatS(profile.ZoneTitleFormat, {"12"}), "4417-Qelmara-12区");
}

// The built-in id and prefix are both 4417, so the previous expectations could not tell them
// apart. Different values show that files, address and client id follow AgentId while the three
// titles follow OperatorPrefix.
TEST(ExpandProfile, UsesTheIdForFilesAndThePrefixForTitles) {
  LauncherProfile profile = BuiltInProfile();
  profile.AgentId = "9001";
  profile.OperatorPrefix = "North";
  ExpandProfile(profile);
  EXPECT_EQ(profile.LogFileName, "aa_updateself_9001zur_log.txt");
  EXPECT_EQ(profile.ParamFileName, "aa_updateself_9001zur_param.ini");
  EXPECT_NE(profile.VersionPageUrl.find("/ravnwd/9001/loginver.html"), std::string::npos);
  EXPECT_EQ(profile.GameTitle, "NorthQelmara");
  EXPECT_EQ(profile.ZoneTitleFormat, "North-Qelmara-%s区");
  EXPECT_EQ(profile.LauncherTitle, "NorthQelmara极速登录器");
  EXPECT_EQ(ConfigFileName(profile), "9001_pm_config.ini");
  EXPECT_EQ(ClientId(profile), "zur_9001");
}

TEST(ExpandProfile, FindsTheShippedProgramsByTheirLinuxNames) {
  LauncherProfile profile = BuiltInProfile();
  // As the operator's profile names them, for Windows.
  ASSERT_EQ(profile.AirClientExe, "ybupdatezur.exe");
  // Both names must still carry ".exe" before the call, otherwise the checks after it would pass
  // without anything having been removed.
  ASSERT_EQ(profile.WidgetExeName, "quorix_zurDesktopAniS5.exe");
  ExpandProfile(profile);
  EXPECT_EQ(profile.AirClientExe, "ybupdatezur");
  EXPECT_EQ(profile.WidgetExeName, "quorix_zurDesktopAniS5");

  // An installed AIR client beside the program is found under that name.
  testing::TempFolder folder;
  // Checked before the file exists, so that the later success is due to the file written under the
  // expanded name.
  EXPECT_FALSE(ClientFilesBeside(folder.Path(), profile.AirClientExe));
  folder.Write("ybupdatezur", "#!/bin/sh\n");
  EXPECT_TRUE(ClientFilesBeside(folder.Path(), profile.AirClientExe));
}

// The copy taken before expansion is the reference. The id and prefix are inputs to the patterns
// and have to come through unchanged, as do the login address and the page markers.
TEST(ExpandProfile, TouchesOnlyThePatternMembers) {
  const LauncherProfile before = BuiltInProfile();
  LauncherProfile profile = before;
  ExpandProfile(profile);
  EXPECT_EQ(profile.LoginUrl, before.LoginUrl);
  EXPECT_EQ(profile.LoginPageMarker, before.LoginPageMarker);
  EXPECT_EQ(profile.ZoneBootMarker, before.ZoneBootMarker);
  EXPECT_EQ(profile.AgentId, before.AgentId);
  EXPECT_EQ(profile.OperatorPrefix, before.OperatorPrefix);
}

}  // namespace
}  // namespace gamelogin
