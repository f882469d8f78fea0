#include "startup/launcher_config.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "log/handler_errors.h"
#include "log/write_log.h"
#include "startup/profile_expand.h"
#include "util/ini_file.h"
#include "util/owner_only_path.h"
#include "util/text.h"

namespace gamelogin {
namespace {

constexpr std::string_view kResourceName = "memconfig";
constexpr std::string_view kSetup = "setup";
constexpr std::string_view kLayout = "iesetup";

// The members that [setup] may override, in the order they are read and written.
struct SetupKey {
  std::string_view key;
  std::string LauncherProfile::*member;
};
constexpr SetupKey kSetupKeys[] = {
    {"pm", &LauncherProfile::LoginUrl},
    {"airpm", &LauncherProfile::AirLoginUrl},
    {"adurl", &LauncherProfile::AdUrl},
    {"pmid", &LauncherProfile::Pmid},
};

std::optional<std::string> BuiltInText(const ResourceSource& resources) {
  std::optional<std::string> text = resources.Find(kResourceName);
  if (!text || text->empty()) {
    return std::nullopt;
  }
  return text;
}

std::string InFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') {
    path += '/';
  }
  path += name;
  return path;
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// The file takes part when it exists, or always in maker-folder mode, where the writes
// create it on the first start. It sets the login page, so one that another account could
// have written or could change is left out.
std::optional<std::string> ConfigFileInUse(const LauncherProfile& profile,
                                           const std::string& client_folder) {
  if (client_folder.empty()) {
    return std::nullopt;
  }
  std::string path = InFolder(client_folder, ConfigFileName(profile));
  std::error_code ignored;
  if (!Exists(path) && !std::filesystem::is_symlink(path, ignored)) {
    return profile.MakerFolderMode ? std::optional(path) : std::nullopt;
  }
  if (const std::string refusal = WhyOthersCanChange(path); !refusal.empty()) {
    Log("config file " + path + " ignored: " + refusal);
    return std::nullopt;
  }
  return path;
}

void ReadSetupKeys(LauncherProfile& profile, const IniFileView& file) {
  for (const SetupKey& setup : kSetupKeys) {
    std::string value = file.ReadString(kSetup, setup.key, profile.*setup.member);
    if (!value.empty()) {
      profile.*setup.member = std::move(value);
    }
  }
}

// The [setup] values as the profile holds them, in their fixed order, for one rewrite of
// the file (each separate write would load and replace the whole file again).
std::vector<IniKeyValue> SetupPairs(const LauncherProfile& profile) {
  std::vector<IniKeyValue> pairs;
  for (const SetupKey& setup : kSetupKeys) {
    pairs.emplace_back(setup.key, profile.*setup.member);
  }
  return pairs;
}

// The configuration file is a convenience for the operator: the launcher goes on with what
// it read when the file cannot be rewritten.
void WriteSetupKeys(const std::string& path, const std::vector<IniKeyValue>& pairs) {
  if (const IniWriteResult written = IniWriteStrings(path, kSetup, pairs); !written) {
    ReportFailure("configuration file", Failure{written.Error().Reason});
  }
}

void ReplaceAllIgnoringCase(std::string& text, std::string_view placeholder,
                            std::string_view replacement) {
  const std::string lower_placeholder = AsciiLower(placeholder);
  const std::string lower_text = AsciiLower(text);
  std::string out;
  size_t done = 0;
  for (size_t at = lower_text.find(lower_placeholder); at != std::string::npos;
       at = lower_text.find(lower_placeholder, at + placeholder.size())) {
    out.append(text, done, at - done);
    out += replacement;
    done = at + placeholder.size();
  }
  out.append(text, done);
  text = std::move(out);
}

}  // namespace

std::string BuiltInConfigText(const ResourceSource& resources) {
  return BuiltInText(resources).value_or("");
}

void ApplyBuiltInSetup(LauncherProfile& profile, const ResourceSource& resources) {
  const std::optional<std::string> text = BuiltInText(resources);
  if (!text) {
    return;
  }
  const IniText ini(*text);
  for (const SetupKey& setup : kSetupKeys) {
    std::string value = ini.ReadString(kSetup, setup.key, profile.*setup.member);
    if (!value.empty()) {
      profile.*setup.member = std::move(value);
    }
  }
}

LoginLayout ReadLayout(const ResourceSource& resources) {
  LoginLayout layout;
  const std::optional<std::string> text = BuiltInText(resources);
  if (!text) {
    return layout;
  }
  const IniText ini(*text);
  const auto read = [&ini](std::string_view key) {
    return ParseIniInteger(ini.ReadString(kLayout, key, "0")).value_or(0);
  };
  layout.x = read("x");
  layout.y = read("y");
  layout.w = read("w");
  layout.h = read("h");
  layout.verx = read("verx");
  layout.very = read("very");
  layout.closex = read("closex");
  layout.closey = read("closey");
  layout.minx = read("minx");
  layout.miny = read("miny");
  return layout;
}

std::string ExpandPlaceholders(std::string_view url, std::string_view mac_text,
                               std::string_view pmid) {
  std::string text(url);
  ReplaceAllIgnoringCase(text, "{@mac}", mac_text);
  ReplaceAllIgnoringCase(text, "{@pmid}", pmid);
  return text;
}

void ApplyConfigFile(LauncherProfile& profile, const std::string& client_folder,
                     std::string_view mac_text) {
  // Without the file there is no one-shot page.
  std::string pm_1;
  bool run_1 = false;
  if (const std::optional<std::string> path = ConfigFileInUse(profile, client_folder)) {
    const IniFileView file(*path);
    ReadSetupKeys(profile, file);
    pm_1 = file.ReadString(kSetup, "pm_1", profile.LoginUrl);
    run_1 = file.ReadInt(kSetup, "run_1", 1) != 0;
    // The file keeps the URLs as read, placeholders included, and the one-shot switch
    // is spent on this start. All in one rewrite: either every key is stored or none.
    std::vector<IniKeyValue> pairs = SetupPairs(profile);
    pairs.emplace_back("run_1", "0");
    pairs.emplace_back("pm_1", pm_1);
    WriteSetupKeys(*path, pairs);
  }

  profile.AdUrl = ExpandPlaceholders(profile.AdUrl, mac_text, profile.Pmid);
  profile.LoginUrl = ExpandPlaceholders(profile.LoginUrl, mac_text, profile.Pmid);
  profile.AirLoginUrl = ExpandPlaceholders(profile.AirLoginUrl, mac_text, profile.Pmid);
  pm_1 = ExpandPlaceholders(pm_1, mac_text, profile.Pmid);

  if (run_1 && !pm_1.empty()) {
    profile.LoginUrl = pm_1;
  }
}

void ApplyAirConfig(LauncherProfile& profile, const std::string& client_folder,
                    const std::string& program_folder) {
  const bool air_client_present =
      !profile.AirClientExe.empty() && Exists(InFolder(program_folder, profile.AirClientExe));
  if (!air_client_present && !profile.LoginUrl.empty()) {
    return;
  }
  if (air_client_present) {
    if (const std::optional<std::string> path = ConfigFileInUse(profile, client_folder)) {
      ReadSetupKeys(profile, IniFileView(*path));
      WriteSetupKeys(*path, SetupPairs(profile));
    }
  }
  profile.LoginUrl = profile.AirLoginUrl;
}

}  // namespace gamelogin
