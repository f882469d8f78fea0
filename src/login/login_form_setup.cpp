#include "login/login_form_setup.h"

#include <cmath>
#include <filesystem>

#include "game/client_command.h"
#include "util/text.h"

namespace gamelogin {

LoginFormLayout DesignLoginFormLayout() {
  LoginFormLayout layout;
  layout.Browser = {258, 205, 672, 384};
  layout.Version = {760, 163};
  layout.Close = {866, 161};
  layout.Minimize = {838, 161};
  return layout;
}

void ApplyLoginLayout(const LoginLayout& values, LoginFormLayout& layout) {
  if (values.x != 0 && values.y != 0 && values.w != 0 && values.h != 0) {
    layout.Browser = {values.x, values.y, values.w, values.h};
  }
  if (values.verx != 0 && values.very != 0) {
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

ClientFolderChoice DecideClientFolder(bool makerFolderMode, bool clientFilesBesideProgram,
                                      const std::string& scannedFolder,
                                      const std::string& programFolder) {
  if (makerFolderMode && !clientFilesBesideProgram) {
    return {scannedFolder, true};
  }
  return {programFolder, false};
}

bool ClientFilesBeside(const std::string& programFolder, const std::string& airClientExe) {
  std::error_code error;
  return (!airClientExe.empty() && std::filesystem::exists(programFolder + airClientExe, error)) ||
         std::filesystem::exists(programFolder + std::string(kHelperProgram), error);
}

bool WantsDesktopLink(bool clientFilesBesideProgram, std::string_view loginUrl) {
  return !clientFilesBesideProgram && !loginUrl.empty();
}

int32_t CenteredOrigin(int32_t screenSize, int32_t windowSize) {
  // nearbyint rounds in the default mode, to nearest with halves to even.
  return static_cast<int32_t>(std::nearbyint((static_cast<double>(screenSize) - windowSize) / 2));
}

std::string AppParamLine(std::string_view clientFolder, std::string_view macText) {
  return FormatS("app param:(%s):(%s)", {clientFolder, macText});
}

std::string BackWebWindowSizeLine(const Rect& browser) {
  return "back web window size:" + std::to_string(browser.Left) + "," +
         std::to_string(browser.Top) + "," + std::to_string(browser.Width) + "," +
         std::to_string(browser.Height);
}

}  // namespace gamelogin
