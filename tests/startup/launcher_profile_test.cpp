/*
 * Compares the compiled-in launcher profile with the settings file it is meant to mirror, and pins
 * the built-in interface texts. ReadProfileFile parses that file on its own, with the build's host
 * names filled in, so the comparison does not lean on the code being tested. Further checks spell
 * out the addresses made from those hosts and the texts whose blanks, quotes or line breaks are
 * easily lost.
 */
#include "startup/launcher_profile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "builtin_profile_settings.h"

namespace gamelogin {
namespace {

// Strips blanks, tabs and the carriage return that std::getline leaves on lines ending in CRLF.
// Text made only of these gives an empty string.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) {
    return "";
  }
  // For " ab \r" the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The search resumes behind the inserted text, so a replacement that contains the marker cannot
// loop. The marker itself must not be empty.
void ReplaceAll(std::string& text, const std::string& from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The compiled-in profile file, read with its own rules and the build's hosts filled in.
std::map<std::string, std::string> ReadProfileFile() {
  std::ifstream in{std::string(kBuiltInProfileFile)};
  // Does not stop the test: an unreadable file leaves the map empty, and the first ASSERT_TRUE in
  // the comparison then fails with the missing name.
  EXPECT_TRUE(in) << kBuiltInProfileFile;
  std::map<std::string, std::string> values;
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') {
      continue;
    }
    // Splits at the first equals sign only, so an address with a query such as "?a=1" keeps the
    // rest in its value.
    const auto eq = line.find('=');
    std::string value = Trim(line.substr(eq + 1));
    ReplaceAll(value, "{LOGIN_HOST}", kBuiltInLoginHost);
    ReplaceAll(value, "{RESOURCE_HOST}", kBuiltInResourceHost);
    // A repeated key overwrites the earlier value and counts once in the size check.
    values[Trim(line.substr(0, eq))] = value;
  }
  return values;
}

TEST(BuiltInProfile, HoldsEveryValueOfTheProfileFile) {
  const auto file = ReadProfileFile();
  const LauncherProfile profile = BuiltInProfile();
  // Pairs each key in the file with a pointer to its member, so one loop can compare them all and
  // name the one that differs.
  const std::pair<const char*, const std::string LauncherProfile::*> texts[] = {
      {"WidgetExeName", &LauncherProfile::WidgetExeName},
      {"AutorunValueName", &LauncherProfile::AutorunValueName},
      {"FlashCheckUrl", &LauncherProfile::FlashCheckUrl},
      {"FlashCheckPage", &LauncherProfile::FlashCheckPage},
      {"AccountElementId", &LauncherProfile::AccountElementId},
      {"AirClientExe", &LauncherProfile::AirClientExe},
      {"FamilyCode", &LauncherProfile::FamilyCode},
      {"AgentId", &LauncherProfile::AgentId},
      {"OperatorPrefix", &LauncherProfile::OperatorPrefix},
      {"ZoneBootMarker", &LauncherProfile::ZoneBootMarker},
      {"GameBootMarker", &LauncherProfile::GameBootMarker},
      {"AirBootMarker", &LauncherProfile::AirBootMarker},
      {"MicroClientMarker", &LauncherProfile::MicroClientMarker},
      {"LogFileName", &LauncherProfile::LogFileName},
      {"ParamFileName", &LauncherProfile::ParamFileName},
      {"VersionPageUrl", &LauncherProfile::VersionPageUrl},
      {"GameTitle", &LauncherProfile::GameTitle},
      {"ZoneTitleFormat", &LauncherProfile::ZoneTitleFormat},
      {"LoginPathMarker", &LauncherProfile::LoginPathMarker},
      {"LoginPageMarker", &LauncherProfile::LoginPageMarker},
      {"LoginUrl", &LauncherProfile::LoginUrl},
      {"AirLoginUrl", &LauncherProfile::AirLoginUrl},
      {"BbsUrl", &LauncherProfile::BbsUrl},
      {"RechargeUrl", &LauncherProfile::RechargeUrl},
      {"ServiceUrl", &LauncherProfile::ServiceUrl},
      {"HomeUrl", &LauncherProfile::HomeUrl},
      {"LauncherTitle", &LauncherProfile::LauncherTitle},
      {"ServerQueryUrl", &LauncherProfile::ServerQueryUrl},
      {"AdUrl", &LauncherProfile::AdUrl},
      {"Pmid", &LauncherProfile::Pmid},
      {"FlashHosts", &LauncherProfile::FlashHosts},
  };
  for (const auto& [name, member] : texts) {
    // Must stop here, because file.at would throw for a missing key.
    ASSERT_TRUE(file.contains(name)) << name;
    EXPECT_EQ(profile.*member, file.at(name)) << name;
  }
  const std::pair<const char*, bool LauncherProfile::*> switches[] = {
      {"AutoStartGame", &LauncherProfile::AutoStartGame},
      {"RegisterAutorun", &LauncherProfile::RegisterAutorun},
      {"MakerFolderMode", &LauncherProfile::MakerFolderMode},
      {"DesktopWidget", &LauncherProfile::DesktopWidget},
      {"CloseHides", &LauncherProfile::CloseHides},
      {"FlashEmulator", &LauncherProfile::FlashEmulator},
  };
  for (const auto& [name, member] : switches) {
    // Switches are stored as 1 or 0 in the file, so the bool is turned into that text first.
    EXPECT_EQ(profile.*member ? "1" : "0", file.at(name)) << name;
  }
  EXPECT_EQ(std::to_string(profile.ClientKind), file.at("ClientKind"));
  EXPECT_EQ(std::to_string(profile.UpdateMode), file.at("UpdateMode"));
  EXPECT_EQ(std::to_string(profile.MaxBuildMiB), file.at("MaxBuildMiB"));
  // Works in the other direction: 31 texts, 6 switches and the 3 numbers above make 40 keys. A key
  // added to the file without a row here makes the sizes differ.
  EXPECT_EQ(file.size(), std::size(texts) + std::size(switches) + 3) << "a member is not checked";
}

TEST(BuiltInProfile, PutsTheBuildHostsIntoThePageAddresses) {
  const LauncherProfile profile = BuiltInProfile();
  const std::string login(kBuiltInLoginHost);
  const std::string resource(kBuiltInResourceHost);
  EXPECT_EQ(profile.LoginUrl, "http://" + login + "/ravn/login/index.php");
  EXPECT_EQ(profile.AirLoginUrl, profile.LoginUrl);
  // This marker starts with one slash and the next with none, and both occur inside LoginUrl, so a
  // change to the login address has to reach all of them.
  EXPECT_EQ(profile.LoginPathMarker, "/" + login + "/ravn/login/index.php");
  EXPECT_EQ(profile.LoginPageMarker, login + "/ravn/login/index.php");
  EXPECT_EQ(profile.FlashCheckUrl, "http://" + resource + "/ravnwd/checkflashver.html");
  // The %s stays in the stored address as a place to be filled in later.
  EXPECT_EQ(profile.VersionPageUrl, "http://" + resource + "/ravnwd/%s/loginver.html");
}

// The index is a member's position in LauncherTexts, so moving a member shifts the texts checked
// here.
TEST(Texts, HoldsTheThirtyNineTextsInOrder) {
  // Adding or removing a text stops the build at this point, before the index checks could run
  // against a changed list.
  static_assert(sizeof(LauncherTexts) == 39 * sizeof(std::string));
  const auto* all = reinterpret_cast<const std::string*>(&Texts());
  EXPECT_EQ(all[0], "自动更新");
  EXPECT_EQ(all[9], "《%s》极速登录器更新完成，是否运行新版登陆器？");
  EXPECT_EQ(all[26], "%s[%s区]");
  EXPECT_EQ(
      all[37],
      "您安装的flash版本过低,点击确定下载新版flash安装文件,点击取消可以继续游戏,但是游戏中无法"
      "使用右键!!您当前flash版本为:%s(%s)");
  EXPECT_EQ(all[38], "提示");
  for (int i = 0; i < 39; ++i) {
    EXPECT_FALSE(all[i].empty()) << i;
  }
}

TEST(Texts, KeepsSeparatorsBlanksAndQuotesExactly) {
  const LauncherTexts& texts = Texts();
  // The breaks in this message are bare carriage returns, and the check after it makes sure no
  // line feed has slipped in.
  EXPECT_EQ(texts.TxtCleanConfirm,
            "该操作会删除缓存中所有的文件和状态，是否继续\x0D清理缓存？\x0D"
            "若继续，在输入框中输入\x22YES\x22:");
  EXPECT_EQ(texts.TxtCleanConfirm.find('\n'), std::string::npos);
  // The leading blank belongs to the text and would be lost if the texts were trimmed.
  EXPECT_EQ(texts.TxtMenuExit, " 退出");
  // Two members carry the same wording, so an edit to one has to be made in the other.
  EXPECT_EQ(texts.TxtUpdatedAsk, texts.TxtUpdatedAsk2);
  EXPECT_EQ(texts.TxtQuitConfirm, "正在游戏中，是否确认退出游戏《Qelmara》？");
}

}  // namespace
}  // namespace gamelogin
