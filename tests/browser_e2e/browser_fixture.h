// The real WebKitGTK browser in a window under Xvfb, against a loopback site served by
// cpp-httplib on an ephemeral port. Waits run the GLib main loop until a condition holds or a
// generous limit passes; nothing sleeps for a fixed time.
#pragma once

#include <gtest/gtest.h>
#include <gtkmm/window.h>
#include <httplib.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "browser/webkit/web_browser_with_ui.h"

namespace gamelogin::e2e {

// Runs the main loop until `done` holds; false when the limit passed first.
bool WaitUntil(const std::function<bool()>& done, int limit_ms = 20000);

// The loopback site of these tests; it records every request path (with its query).
class TestSite {
 public:
  TestSite();
  ~TestSite();
  std::string Url(const std::string& path) const;
  int Port() const { return port_; }
  bool WasRequested(const std::string& path_and_query) const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

// Temporary data and cache folders for browser contexts, removed at the end.
std::string MakeTempFolder();
void RemoveFolder(const std::string& path);

class BrowserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A top document of the browser completed with an address containing `part`.
  bool WaitForTopDocument(const std::string& part);
  // Loads a page and waits for its top document.
  void Load(const std::string& path);
  // Runs script in the page without waiting for it.
  void RunScript(const std::string& script);
  // The page's location.href, read through the page source of a script request.
  std::string CurrentLocation();

  static TestSite* site;
  static BrowserContext* context;
  std::unique_ptr<Gtk::Window> window_;
  TWebBrowserWithUI* browser_ = nullptr;  // owned by the window
  std::vector<std::string> navigations_;
  std::vector<LoadChange> loads_;
  // Completed documents: (top document, address); frames have false.
  std::vector<std::pair<bool, std::string>> documents_;
  // (address, HTTP status), or the engine's error code made negative when no answer came.
  std::vector<std::pair<std::string, int>> errors_;
  std::vector<std::string> error_pages_;
};

}  // namespace gamelogin::e2e
