// The rules of the login window's construction: where the client folder is, where the
// layout puts the controls, whether the desktop shortcut is written, where the window is
// centred, and the creation's log lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "startup/launcher_config.h"
#include "util/rect.h"

namespace gamelogin {

struct Point {
  int32_t Left = 0;
  int32_t Top = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Places of the login window's controls.
struct LoginFormLayout {
  Rect Browser;
  Point Version;
  bool VersionVisible = true;
  Point Close;
  Point Minimize;
  friend bool operator==(const LoginFormLayout&, const LoginFormLayout&) = default;
};

// The places as designed, before any layout or skin.
LoginFormLayout DesignLoginFormLayout();

// The layout values over `layout`: the browser only with all four values, the version
// label only with both (hidden when one is negative), each button only with both values.
void ApplyLoginLayout(const LoginLayout& values, LoginFormLayout& layout);

struct ClientFolderChoice {
  std::string Folder;
  // Create the folder with all missing parents.
  bool Create = false;
};

// The client folder: the program's folder, unless the profile keeps the client in its own
// folder (MakerFolderMode) and no installed client sits beside the program; then the
// scanned folder, created when missing.
ClientFolderChoice DecideClientFolder(bool makerFolderMode, bool clientFilesBesideProgram,
                                      const std::string& scannedFolder,
                                      const std::string& programFolder);

// An installed client beside the program: the AIR client or the helper program exists in
// the program's folder (which ends with "/").
bool ClientFilesBeside(const std::string& programFolder, const std::string& airClientExe);

// The desktop shortcut is written on every start of a launcher that is not part of an
// installed client and has a login page.
bool WantsDesktopLink(bool clientFilesBesideProgram, std::string_view loginUrl);

// Left (or top) of a window centred on the screen, halves rounded to the even neighbour.
int32_t CenteredOrigin(int32_t screenSize, int32_t windowSize);

std::string AppParamLine(std::string_view clientFolder, std::string_view macText);
std::string BackWebWindowSizeLine(const Rect& browser);

}  // namespace gamelogin
