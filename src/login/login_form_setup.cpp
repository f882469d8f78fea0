/*
 * Prepares what the login window needs before it is built: client folder, adapter addresses,
 * layout, configuration, shortcut and edition files. PrepareLoginStart runs these steps in a fixed
 * order, because the client folder and the address text feed the later ones, and it collects the
 * results in a LoginStart while handing the profile on from step to step. The steps that touch the
 * machine, files or resources mostly have their own try block, so one that throws is logged and
 * the next still runs. The smaller functions are the decisions and calculations it draws on, or
 * placement helpers for the window.
 */
#include "login/login_form_setup.h"

#include <cmath>
#include <exception>
#include <filesystem>

#include "game/client_command.h"
#include "log/handler_errors.h"
#include "log/write_log.h"
#include "startup/machine_probes.h"
#include "util/monitor_placement.h"
#include "util/path.h"
#include "util/replace_file.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// The AIR edition's updater movie beside the program, renewed from the resources.
void RenewUpdaterMovie(const std::string& program_folder, const ResourceSource& resources) {
  const std::string movie = program_folder + "update.swf";
  std::error_code error;
  // The error_code overloads report failure without throwing. If the old movie cannot be removed,
  // it is still there at the next check and is kept.
  std::filesystem::remove(movie, error);
  if (std::filesystem::exists(movie, error)) {
    return;
  }
  if (const auto bytes = resources.Find("resupdater")) {
    if (const Result<void> written = ReplaceFileContents(movie, *bytes, 0644); !written) {
      ReportFailure("updater movie", written.Error());
    }
  }
}

}  // namespace

LoginFormLayout DesignLoginFormLayout() {
  LoginFormLayout layout;
  layout.Browser = {258, 205, 672, 384};
  layout.Version = {760, 163};
  layout.Close = {866, 161};
  layout.Minimize = {838, 161};
  return layout;
}

void ApplyLoginLayout(const LoginLayout& values, LoginFormLayout& layout) {
  // Zero means "not given", and the browser rectangle is replaced only as a whole: one zero among
  // the four leaves the current rectangle untouched.
  if (values.x != 0 && values.y != 0 && values.w != 0 && values.h != 0) {
    layout.Browser = {values.x, values.y, values.w, values.h};
  }
  if (values.verx != 0 && values.very != 0) {
    // A negative coordinate hides the version label, but only when both values are non-zero: -1
    // and 163 hide it, while -1 and 0 change nothing.
    if (values.verx < 0 || values.very < 0) {
      layout.VersionVisible = false;
    } else {
      layout.Version = {values.verx, values.very};
    }
  }
  if (values.closex != 0 && values.closey != 0) {
    layout.Close = {values.closex, values.closey};
  }
  if (values.minx != 0 && values.miny != 0) {
    layout.Minimize = {values.minx, values.miny};
  }
}

ClientFolderChoice DecideClientFolder(bool maker_folder_mode, bool client_files_beside_program,
                                      const std::string& scanned_folder,
                                      const std::string& program_folder) {
  // Create is true only for the scanned folder; the program's own folder exists already.
  if (maker_folder_mode && !client_files_beside_program) {
    return {scanned_folder, true};
  }
  return {program_folder, false};
}

bool ClientFilesBeside(const std::string& program_folder, const std::string& air_client_exe) {
  std::error_code error;
  // Names are appended directly, so program_folder must end with a separator. The empty-name check
  // matters because the folder path alone would exist and count as a client file.
  return (!air_client_exe.empty() &&
          std::filesystem::exists(program_folder + air_client_exe, error)) ||
         std::filesystem::exists(program_folder + std::string(kHelperProgram), error);
}

bool WantsDesktopLink(bool client_files_beside_program, std::string_view login_url) {
  return !client_files_beside_program && !login_url.empty();
}

// A screen of 1081 and a window of 600 give 240.5, rounded to 240; 1083 gives 241.5, rounded to
// 242. A window larger than the screen gives a negative origin.
int32_t CenteredOrigin(int32_t screen_size, int32_t window_size) {
  // nearbyint rounds in the default mode, to nearest with halves to even.
  return static_cast<int32_t>(std::nearbyint((static_cast<double>(screen_size) - window_size) / 2));
}

Rect CentreOnMonitor(const MonitorArea& monitor, int32_t width, int32_t height) {
  const Rect& area = monitor.WorkArea;
  // CenteredOrigin is relative to the area, so the work area's own corner is added; otherwise a
  // window meant for a second monitor would land on the first.
  const Rect centred{area.Left + CenteredOrigin(area.Width, width),
                     area.Top + CenteredOrigin(area.Height, height), width, height};
  return ClearOfPanels(centred, monitor);
}

std::string AppParamLine(std::string_view client_folder, std::string_view mac_text) {
  return FormatS("app param:(%s):(%s)", {client_folder, mac_text});
}

std::string BackWebWindowSizeLine(const Rect& browser) {
  return "back web window size:" + std::to_string(browser.Left) + "," +
         std::to_string(browser.Top) + "," + std::to_string(browser.Width) + "," +
         std::to_string(browser.Height);
}

LoginStart PrepareLoginStart(LauncherProfile& profile, const LoginStartInputs& inputs) {
  DebugChannel& debug = inputs.Debug;
  // Shared ending for a failed step: the error goes to the debug channel and the failure report,
  // and control returns to the sequence.
  const auto dropped = [&debug](const char* step, const std::exception& error) {
    debug.Write(std::string(step) + ": " + error.what());
    ReportFailure(step, Failure{error.what()});
  };
  const std::string program_folder = FolderWithSlash(inputs.ProgramPath);
  // Determined once, before the profile passes through the configuration steps; the folder choice
  // and the shortcut decision both rely on this same answer.
  const bool client_files_beside = ClientFilesBeside(program_folder, profile.AirClientExe);

  LoginStart start;
  try {
    std::string scanned;
    ScanClientDrive(inputs.Machine, profile, scanned);
    const ClientFolderChoice choice =
        DecideClientFolder(profile.MakerFolderMode, client_files_beside, scanned, program_folder);
    // Stored before the directory is created, so a failed creation still leaves the chosen path
    // for the later steps. If the scan itself throws, the folder stays as LoginStart began.
    start.ClientFolder = choice.Folder;
    if (choice.Create && !start.ClientFolder.empty()) {
      std::filesystem::create_directories(start.ClientFolder);
    }
  } catch (const std::exception& error) {
    dropped("client folder", error);
  }
  try {
    start.MacText = ReadAdapterMacs(inputs.Machine, debug);
  } catch (const std::exception& error) {
    start.MacText.clear();
    dropped("adapter addresses", error);
  }

  Log(AppParamLine(start.ClientFolder, start.MacText));

  try {
    if (const std::string config = BuiltInConfigText(inputs.Resources); !config.empty()) {
      Log("config ini:" + config);
      ApplyLoginLayout(ReadLayout(inputs.Resources), start.Layout);
    }
  } catch (const std::exception& error) {
    dropped("layout and skin", error);
  }

  try {
    // Needs the folder and address text from above, and runs before AdUrl, LoginUrl and
    // LauncherTitle are read below, so any change it makes to them takes effect.
    ApplyConfigFile(profile, start.ClientFolder, start.MacText);
  } catch (const std::exception& error) {
    dropped("configuration file", error);
  }

  inputs.StartAdReport(profile.AdUrl);

  Log(BackWebWindowSizeLine(start.Layout.Browser));

  // The helper programs need the .NET runtime, which this platform never has: the probe
  // finds no runtime, so no helper is written, kept or started.

  if (WantsDesktopLink(client_files_beside, profile.LoginUrl)) {
    try {
      inputs.WriteDesktopLink(inputs.ProgramPath, "", profile.LauncherTitle + ".lnk",
                              profile.LauncherTitle);
    } catch (const std::exception& error) {
      // The player is told, as with any failed start-up step; a missing shortcut is no
      // reason to leave the login window half built, so the start goes on.
      Log(std::string("createDesktopLink: ") + error.what());
      start.DesktopLinkError = error.what();
    }
  } else if (profile.ClientKind == kAirEditionClientKind && profile.MakerFolderMode) {
    // Reached only when no shortcut is wanted, that is, with client files beside the program or an
    // empty login address.
    try {
      RenewUpdaterMovie(program_folder, inputs.Resources);
    } catch (const std::exception& error) {
      dropped("updater movie", error);
    }
  }
  // Separate from the chain above, so the AIR edition gets its configuration whether or not a
  // shortcut was written.
  if (profile.ClientKind == kAirEditionClientKind) {
    try {
      ApplyAirConfig(profile, start.ClientFolder, program_folder);
    } catch (const std::exception& error) {
      dropped("AIR configuration", error);
    }
  }
  return start;
}

}  // namespace gamelogin
