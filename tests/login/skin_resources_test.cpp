// The skin images carried by the program: the login window's layout and the background
// layer depend on their sizes, and the layer needs their alpha channel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/linux/gresource_resources.h"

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

}  // namespace
}  // namespace gamelogin
