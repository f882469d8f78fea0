// The rules of the login window's construction: where the client folder is, where the
// layout puts the controls, whether the desktop shortcut is written, where the window is
// centred, and the creation's log lines. PrepareLoginStart runs the start-up steps that
// come with the login window in the order they must run and returns what the window
// applies.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/debug_channel.h"
#include "platform/machine_info.h"
#include "platform/resources.h"
#include "startup/launcher_config.h"
#include "startup/launcher_profile.h"
#include "util/monitors.h"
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
ClientFolderChoice DecideClientFolder(bool maker_folder_mode, bool client_files_beside_program,
                                      const std::string& scanned_folder,
                                      const std::string& program_folder);

// An installed client beside the program: the AIR client or the helper program exists in
// the program's folder (which ends with "/").
bool ClientFilesBeside(const std::string& program_folder, const std::string& air_client_exe);

// The desktop shortcut is written on every start of a launcher that is not part of an
// installed client and has a login page.
bool WantsDesktopLink(bool client_files_beside_program, std::string_view login_url);

// Left (or top) of a window centred on the screen, halves rounded to the even neighbour.
int32_t CenteredOrigin(int32_t screen_size, int32_t window_size);

// Where a window of this size goes when centred on the monitor's work area; a window larger
// than the work area still leaves a top or left panel uncovered. The skin and the login
// window are both placed by this, so that they start out together.
Rect CentreOnMonitor(const MonitorArea& monitor, int32_t width, int32_t height);

std::string AppParamLine(std::string_view client_folder, std::string_view mac_text);
std::string BackWebWindowSizeLine(const Rect& browser);

// Writes the desktop shortcut (createDesktopLink's parameters); throws with the message
// for the player when it cannot.
using DesktopLinkWriter =
    std::function<void(const std::string& program_path, const std::string& arguments,
                       const std::string& link_file_name, const std::string& description)>;

// What the start-up steps work with.
struct LoginStartInputs {
  const MachineInfo& Machine;
  DebugChannel& Debug;
  const ResourceSource& Resources;
  // The running program file.
  std::string ProgramPath;
  // Starts the ad report to the given address (it runs on by itself).
  std::function<void(const std::string& address)> StartAdReport;
  DesktopLinkWriter WriteDesktopLink;
};

// What the start-up steps found, for the login window and the game window.
struct LoginStart {
  // The client folder, ending with "/", or empty.
  std::string ClientFolder;
  // The adapters' hardware addresses ("{@mac}").
  std::string MacText;
  // Where the controls go: the design with the built-in [iesetup] values over it.
  LoginFormLayout Layout = DesignLoginFormLayout();
  // The desktop shortcut could not be written: the player is told this.
  std::optional<std::string> DesktopLinkError;
};

// The login window's start-up steps, in their order: the client folder (found, created),
// the adapter addresses, the layout, the configuration file, the ad report, the desktop
// shortcut or the AIR edition's updater movie, and the AIR edition's configuration.
// Changes the profile as those steps do (MakerFolderMode, the login, AIR and ad pages,
// Pmid) and writes their log lines. A failing step is dropped with a line on the debug
// channel and "<step> failed: <why>" in the log, and the others go on; a failed shortcut
// is logged and returned for the player.
LoginStart PrepareLoginStart(LauncherProfile& profile, const LoginStartInputs& inputs);

}  // namespace gamelogin
