// A profile and texts with this build's values for the login-to-game road, filled in
// directly so the tests do not depend on the compiled-in profile or its host settings.
#pragma once

#include <string>

#include "startup/launcher_profile.h"

namespace gamelogin::testing {

inline constexpr const char* kLoginHost = "login.test:8080";

inline LauncherProfile RoadProfile() {
  LauncherProfile p;
  p.AgentId = "4417";
  p.GameBootMarker = "game_gameboot.php?";
  p.ZoneBootMarker = "game_gameboot.php?";
  p.AirBootMarker = "game_airgameboot.php?";
  p.MicroClientMarker = "&iswd=1";
  p.ClientKind = 5;
  p.LoginPageMarker = std::string(kLoginHost) + "/ravn/login/index.php";
  p.LoginPathMarker = "/" + std::string(kLoginHost) + "/ravn/login/index.php";
  p.LoginUrl = "http://" + std::string(kLoginHost) + "/ravn/login/index.php?agent=4417";
  p.ZoneTitleFormat = "4417-Qelmara-%s区";
  p.GameTitle = "4417Qelmara";
  p.LauncherTitle = "Qelmara";
  p.AirClientExe = "ybupdatezur";
  p.AccountElementId = "loginexeaccount";
  p.FlashCheckUrl = "http://res.test/ravnwd/checkflashver.html";
  p.FlashCheckPage = "checkflashver.html";
  return p;
}

inline LauncherTexts RoadTexts() {
  LauncherTexts t;
  t.TxtZoneTitle = "%s[%s区]";
  t.TxtPageLoaded = "网页加载完毕！";
  t.TxtFlashTooOld =
      "您安装的flash版本过低,点击确定下载新版flash安装文件,点击取消可以继续游戏,但是游戏中无法使用"
      "右键!!您当前flash版本为:%s(%s)";
  t.TxtFlashCaption = "提示";
  return t;
}

}  // namespace gamelogin::testing
