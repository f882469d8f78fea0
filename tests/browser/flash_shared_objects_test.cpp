#include "browser/flash_shared_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/web_origin.h"

namespace gamelogin {
namespace {

using Origins = std::vector<std::string>;

TEST(HttpOriginOf, KeepsSchemeHostAndPortAsTheBrowserSeparatesStorage) {
  const struct {
    const char* url;
    const char* origin;  // empty: none
  } cases[] = {
      {"http://Login.Example.com:8080/ravn/login/index.php?a=1", "http://login.example.com:8080"},
      {"HTTPS://res.example.com/x#y", "https://res.example.com"},
      {"http://game.example.com:80/", "http://game.example.com"},
      {"https://game.example.com:443", "https://game.example.com"},
      {"http://user:secret@home.example.com/", "http://home.example.com"},
      {"http://127.0.0.1:18417?q", "http://127.0.0.1:18417"},
      {"file:///etc/passwd", ""},
      {"ftp://files.example.com/", ""},
      {"http:///path", ""},
      {"http://host:port/", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const auto origin = HttpOriginOf(c.url);
    EXPECT_EQ(origin ? origin->Text() : "", c.origin) << c.url;
  }
}

TEST(FlashStorageOrigins, TheProfilesPagesAndThePagesShownEachOnce) {
  LauncherProfile profile;
  profile.LoginUrl = "http://127.0.0.1:18417/ravn/login/index.php";
  profile.AirLoginUrl = "http://127.0.0.1:18417/ravn/air/index.php";
  profile.FlashCheckUrl = "http://127.0.0.1:18418/ravnwd/checkflashver.html";
  profile.HomeUrl = "https://www.example.com/";
  profile.BbsUrl = "mailto:nobody@example.com";
  EXPECT_EQ(FlashStorageOrigins(profile, {"http://game.example.com/play?zone=3", "",
                                          "http://127.0.0.1:18418/other.html"}),
            (Origins{"http://127.0.0.1:18417", "http://127.0.0.1:18418", "https://www.example.com",
                     "http://game.example.com"}));
}

TEST(FlashStorageCleaningLine, SaysHowManyAndWhereItCouldNotLook) {
  EXPECT_EQ(FlashStorageCleaningLine({3, {}}), "flash shared objects removed: 3");
  EXPECT_EQ(FlashStorageCleaningLine({0, {"http://a: gone", "http://b: stopped"}}),
            "flash shared objects removed: 0; not cleaned: http://a: gone, http://b: stopped");
}

}  // namespace
}  // namespace gamelogin
