// The browser's end-to-end tests run with data and cache folders of their own: the XDG
// folders point into a temporary folder before anything reads them.
#include <gtest/gtest.h>
#include <gtkmm/main.h>

#include <cstdlib>

#include "browser_fixture.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const std::string home = gamelogin::e2e::MakeTempFolder();
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  // The loopback site must be reached directly.
  for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"}) {
    unsetenv(name);
  }
  Gtk::Main kit(argc, argv);
  const int result = RUN_ALL_TESTS();
  gamelogin::e2e::RemoveFolder(home);
  return result;
}
