// gamelogin-publish: makes the two files an operator uploads to publish a launcher build.
//   gamelogin-publish --key KEY.pem --version 1.0.9.0 --url http://res.example/builds/NAME
//                     [--policy 0|1|2] [--server-info TEMPLATE] [--stamp N] --out DIR PROGRAM
//
// DIR/NAME is PROGRAM signed with KEY (and a signing stamp, by default the time now);
// DIR/loginver.html names its version, its checksum, the restart policy, the download
// address and, when given, the server-info template, in the form the launcher reads.
// PROGRAM itself is left as it is. PROGRAM must be a launcher program: it names the
// launcher (operator and edition) that installs it, and the signature covers that name.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "startup/launcher_profile.h"
#include "startup/profile_expand.h"
#include "update/build_target.h"
#include "update/checksum_text.h"
#include "update/crc32.h"
#include "update/publisher_check.h"
#include "update/publisher_signing.h"
#include "update/version_page.h"
#include "util/replace_file.h"

namespace {

constexpr char kVersionPageFile[] = "loginver.html";

int Usage() {
  std::fprintf(stderr,
               "usage: gamelogin-publish --key KEY.pem --version VERSION --url DOWNLOAD-URL\n"
               "                         [--policy 0|1|2] [--server-info TEMPLATE] [--stamp N]\n"
               "                         --out DIR PROGRAM\n");
  return 2;
}

[[noreturn]] void Refuse(const std::string& why) {
  throw std::invalid_argument(why);
}

// The file name the download address ends in: the signed build is saved under it, so that
// the operator uploads it to that address.
std::string BuildFileName(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  const size_t scheme = path.find("://");
  if (scheme == std::string::npos || path.find('/', scheme + 3) == std::string::npos) {
    Refuse("the download address must be http(s)://host/path/NAME: " + url);
  }
  const std::string name = path.substr(path.rfind('/') + 1);
  if (name.empty() || name[0] == '.' || name == kVersionPageFile) {
    Refuse("the download address must end in the build's file name: " + url);
  }
  return name;
}

int32_t ParsePolicy(const std::string& text) {
  if (text != "0" && text != "1" && text != "2") {
    Refuse("--policy must be 0 (ask to run the new build), 1 (ask to install now) or 2 "
           "(install at once), not " + text);
  }
  return text[0] - '0';
}

struct Request {
  std::string key;
  std::string out;
  std::string program;
  std::optional<uint64_t> stamp;
  gamelogin::VersionPageFields page;
};

std::optional<Request> ReadArguments(int argc, char** argv) {
  std::map<std::string, std::string> given;
  Request request;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--")) {
      if (i + 1 >= argc || given.contains(std::string(arg.substr(2)))) {
        return std::nullopt;
      }
      given[std::string(arg.substr(2))] = argv[++i];
    } else if (request.program.empty() && i == argc - 1) {
      request.program = arg;
    } else {
      return std::nullopt;
    }
  }
  for (const char* required : {"key", "version", "url", "out"}) {
    if (!given.contains(required) || request.program.empty()) {
      return std::nullopt;
    }
  }
  request.key = given["key"];
  request.out = given["out"];
  request.page.Version = given["version"];
  request.page.DownloadUrl = given["url"];
  request.page.RestartPolicy = ParsePolicy(given.contains("policy") ? given["policy"] : "0");
  if (given.contains("server-info")) {
    request.page.ServerInfoUrl = given["server-info"];
  }
  if (given.contains("stamp")) {
    request.stamp = gamelogin::ParseSigningStamp(given["stamp"]);
    if (!request.stamp) {
      Refuse("the stamp must be a whole number: " + given["stamp"]);
    }
  }
  for (const char* known : {"key", "version", "url", "out", "policy", "server-info", "stamp"}) {
    given.erase(known);
  }
  if (!given.empty()) {
    Refuse("unknown option --" + given.begin()->first);
  }
  return request;
}

std::string Published(const Request& request) {
  const std::string name = BuildFileName(request.page.DownloadUrl);
  // Every field is checked before anything is written, with a checksum of the right form.
  gamelogin::VersionPageFields page = request.page;
  page.Checksum = gamelogin::ChecksumText(0);
  if (const auto check = gamelogin::FormatVersionPage(page); !check) {
    Refuse(check.Error().Reason);
  }
  const gamelogin::SigningKey key = gamelogin::SigningKey::LoadPem(request.key);
  // Launchers refuse a build that names no launcher, so publishing one would announce an
  // update that no player ever gets.
  const std::optional<gamelogin::BuildTarget> target =
      gamelogin::ProgramBuildTarget(request.program);
  if (!target) {
    Refuse("the program names no launcher (it is not a launcher built from these sources "
           "with a profile): " + request.program);
  }

  std::filesystem::create_directories(request.out);
  const std::string build = request.out + "/" + name;
  if (const auto copied = gamelogin::ReplaceFileWithCopy(request.program, build); !copied) {
    throw std::runtime_error(copied.Error().Reason);
  }
  gamelogin::SignFile(build, key, request.stamp.value_or(gamelogin::SigningStampNow()));
  const gamelogin::SignatureResult signature = gamelogin::CheckFileSignature(build);
  if (signature.status != gamelogin::SignatureStatus::Valid) {
    std::filesystem::remove(build);
    throw std::runtime_error("the signed build does not verify: " + build);
  }

  // The checksum text exactly as the launcher computes it of the file it downloads.
  const gamelogin::Result<uint32_t> checksum = gamelogin::FileCrc32(build);
  if (!checksum) {
    throw std::runtime_error(checksum.Error().Reason);
  }
  page.Checksum = gamelogin::ChecksumText(*checksum);
  const gamelogin::Result<std::string> text = gamelogin::FormatVersionPage(page);
  if (!text) {
    throw std::runtime_error(text.Error().Reason);
  }
  const std::string page_file = request.out + "/" + kVersionPageFile;
  if (const auto written = gamelogin::ReplaceFileContents(page_file, *text, 0644); !written) {
    throw std::runtime_error(written.Error().Reason);
  }

  // The version page's address is this tool's profile's: it is only known for a program
  // built for the same launcher as the tool.
  gamelogin::LauncherProfile profile = gamelogin::BuiltInProfile();
  gamelogin::ExpandProfile(profile);
  const gamelogin::BuildTarget own{profile.AgentId, profile.ClientKind};
  const std::string page_address =
      *target == own ? profile.VersionPageUrl
                               : "the version page address of that launcher's profile";
  return "signed build:  " + build + " (for " + gamelogin::DescribeBuildTarget(*target) +
         ", stamp " + std::to_string(signature.stamp) + ", checksum " + page.Checksum +
         ")\n  upload it as  " + page.DownloadUrl + "\nversion page:  " + page_file +
         "\n  upload it as  " + page_address + "\n  it reads:     " + *text + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::optional<Request> request = ReadArguments(argc, argv);
    if (!request) {
      return Usage();
    }
    std::fputs(Published(*request).c_str(), stdout);
    return 0;
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "gamelogin-publish: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gamelogin-publish: %s\n", e.what());
    return 1;
  }
}
