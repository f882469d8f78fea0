// What this build's program carries: the skin images, whose sizes the login window's layout
// and the background layer depend on (the layer needs their alpha channel too), and the
// built-in configuration text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/linux/gresource_resources.h"
#include "startup/launcher_config.h"

namespace gamelogin {
namespace {

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) {
    value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  }
  return value;
}

TEST(SkinResources, AreEightBitRgbaPngsOfTheLayoutSizes) {
  const struct {
    const char* name;
    uint32_t width;
    uint32_t height;
  } images[] = {
      {"dlqbg", 1219, 751}, {"closeup", 29, 29},  {"closeover", 29, 29}, {"closedown", 29, 29},
      {"miniup", 29, 29},   {"miniover", 29, 29}, {"minidown", 29, 29},  {"icon", 64, 64},
  };
  constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  // Signature, then the first chunk: length, "IHDR", width, height, bit depth, colour type.
  constexpr size_t kHeaderEnd = 8 + 8 + 13;
  constexpr uint8_t kRgba = 6;
  const GResourceResources resources;
  for (const auto& image : images) {
    SCOPED_TRACE(image.name);
    const std::optional<std::string> bytes = resources.Find(image.name);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_GE(bytes->size(), kHeaderEnd);
    EXPECT_EQ(bytes->substr(0, 8), std::string(kSignature, 8));
    EXPECT_EQ(bytes->substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian32(*bytes, 16), image.width);
    EXPECT_EQ(BigEndian32(*bytes, 20), image.height);
    EXPECT_EQ(static_cast<uint8_t>((*bytes)[24]), 8);
    EXPECT_EQ(static_cast<uint8_t>((*bytes)[25]), kRgba);
  }
}

TEST(ApplyBuiltInSetup, ThisBuildsResourceKeepsTheProfile) {
  LauncherProfile profile;
  profile.LoginUrl = "http://login/pm.php?mac={@mac}&pmid={@pmid}";
  profile.AirLoginUrl = "http://login/air.php";
  profile.AdUrl = "http://login/ad.php?m={@MAC}";
  profile.Pmid = "0";
  const LauncherProfile before = profile;
  ApplyBuiltInSetup(profile, GResourceResources());
  EXPECT_EQ(profile.LoginUrl, before.LoginUrl);
  EXPECT_EQ(profile.AirLoginUrl, before.AirLoginUrl);
  EXPECT_EQ(profile.AdUrl, before.AdUrl);
  EXPECT_EQ(profile.Pmid, before.Pmid);
}

TEST(ReadLayout, ReadsThisBuildsLayout) {
  const LoginLayout expected{456, 225, 656, 438, -1, -1, 1105, 180, 1066, 180};
  const GResourceResources resources;
  EXPECT_EQ(ReadLayout(resources), expected);
  EXPECT_EQ(BuiltInConfigText(resources).substr(0, 11), "[iesetup]\r\n");
}

}  // namespace
}  // namespace gamelogin
