#include "browser/flash_player_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gamelogin {
namespace {

using Patterns = std::vector<std::string>;

LauncherProfile ProfileWithHosts() {
  LauncherProfile profile;
  profile.FlashEmulator = true;
  profile.LoginUrl = "http://Login.Example.com:8080/ravn/login/index.php";
  profile.AirLoginUrl = profile.LoginUrl;
  profile.FlashCheckUrl = "https://res.example.com/ravnwd/checkflashver.html";
  profile.VersionPageUrl = "http://res.example.com/ravnwd/%s/loginver.html";
  return profile;
}

TEST(FlashCorsAllowList, NamesEachHostOfTheProfileOnceForBothSchemesOnAnyPort) {
  EXPECT_EQ(FlashCorsAllowList(ProfileWithHosts()),
            (Patterns{"http://login.example.com/*", "https://login.example.com/*",
                      "http://res.example.com/*", "https://res.example.com/*"}));
}

TEST(FlashCorsAllowList, AddsTheProfilesExtraHostsAndLeavesOutWhatIsNoHost) {
  LauncherProfile profile = ProfileWithHosts();
  profile.LoginUrl = profile.AirLoginUrl = "";
  profile.VersionPageUrl = "";
  profile.FlashCheckUrl = "file:///etc/passwd";  // no host of the web
  profile.HomeUrl = "http://user:secret@home.example.com/";
  profile.FlashHosts = " cdn.example.net,*.img.example.net  10.0.0.7 , bad/host,*,"
                       "http://x.example.com,res.example.com:81,, .lead.example";
  EXPECT_EQ(FlashCorsAllowList(profile),
            (Patterns{"http://home.example.com/*", "https://home.example.com/*",
                      "http://cdn.example.net/*", "https://cdn.example.net/*",
                      "http://*.img.example.net/*", "https://*.img.example.net/*",
                      "http://10.0.0.7/*", "https://10.0.0.7/*"}));
}

TEST(FlashPlayerSettingsOf, FollowsTheProfilesSwitch) {
  LauncherProfile profile = ProfileWithHosts();
  const FlashPlayerSettings on = FlashPlayerSettingsOf(profile);
  EXPECT_TRUE(on.On);
  EXPECT_EQ(on.CorsAllowList.size(), 4u);
  EXPECT_NE(FlashPlayerStartLine(on).find("flash player: Ruffle "), std::string::npos);

  profile.FlashEmulator = false;
  const FlashPlayerSettings off = FlashPlayerSettingsOf(profile);
  EXPECT_FALSE(off.On);
  EXPECT_TRUE(off.CorsAllowList.empty());
  EXPECT_EQ(FlashPlayerStartLine(off), "flash player: none (switched off by the operator profile)");
}

}  // namespace
}  // namespace gamelogin
