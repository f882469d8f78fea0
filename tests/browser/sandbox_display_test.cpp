#include "browser/sandbox_display.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gamelogin {
namespace {

TEST(DisplaySocketFileTest, LocalDisplaysHaveASocketFileRemoteOnesNone) {
  struct Case {
    const char* name;
    const char* runtime;
    std::optional<std::string> socket;
  };
  const Case cases[] = {
      {":0", "/run/user/1000", "/tmp/.X11-unix/X0"},
      {":12.0", "", "/tmp/.X11-unix/X12"},
      {"unix:3", "", "/tmp/.X11-unix/X3"},
      {"wayland-0", "/run/user/1000", "/run/user/1000/wayland-0"},
      {"/run/user/1000/wayland-1", "", "/run/user/1000/wayland-1"},
      {"wayland-0", "", std::nullopt},
      {"localhost:10.0", "/run/user/1000", std::nullopt},
      {"10.0.0.2:0", "", std::nullopt},
      {":", "", std::nullopt},
      {":x", "", std::nullopt},
      {"", "/run/user/1000", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplaySocketFile(c.name, c.runtime), c.socket) << c.name;
  }
}

}  // namespace
}  // namespace gamelogin
