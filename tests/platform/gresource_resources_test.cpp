#include "platform/linux/gresource_resources.h"

#include <gtest/gtest.h>

namespace gamelogin {
namespace {

// The layout of this build's login window and the three keys the program carries but
// never reads; UTF-8 without byte-order mark, CR LF, no [setup] section.
constexpr char kMemconfig[] =
    "[iesetup]\r\n"
    "x=456\r\n"
    "y=225\r\n"
    "w=656\r\n"
    "h=438\r\n"
    "verx=-1\r\n"
    "very=-1\r\n"
    "closex=1105\r\n"
    "closey=180\r\n"
    "minx=1066\r\n"
    "miny=180\r\n"
    "logingame_url=\r\n"
    "air_logingame_url=\r\n"
    "g_sendad_url=\r\n";

TEST(GResourceResources, FindsTheBuiltInConfigurationWhateverTheCase) {
  const GResourceResources resources;
  for (const char* name : {"memconfig", "MEMCONFIG", "MemConfig"}) {
    EXPECT_EQ(resources.Find(name), kMemconfig) << name;
  }
}

TEST(GResourceResources, HasNothingForUnknownNames) {
  const GResourceResources resources;
  for (const char* name : {"", "nosuch", "memconfig/", "/gamelogin/memconfig", "../memconfig",
                           "memconfig ", "gamelogin"}) {
    EXPECT_EQ(resources.Find(name), std::nullopt) << name;
  }
}

}  // namespace
}  // namespace gamelogin
