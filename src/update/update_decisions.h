// The update worker's decisions, kept apart from its thread, its transfers and its files:
// what the version page says about the running launcher, whether a build of an earlier run
// is taken up instead of a download, whether a downloaded build is accepted, and what the
// restart policy does once the build is saved. The worker gathers the facts and carries
// out what these return.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "update/publisher_check.h"
#include "update/update_state.h"
#include "update/update_status.h"

namespace gamelogin {

// The version page's restart policy: what happens once a new build is saved.
enum class RestartPolicy {
  AskRunNewBuild,  // any number but 1 and 2
  AskInstallNow,   // 1
  InstallNow,      // 2
};

RestartPolicy RestartPolicyOf(int32_t number);

// What the version page says about the running launcher.
struct VersionCheck {
  enum class Outcome {
    BadPage,   // fewer than four fields
    Current,   // the page's checksum is the running program's
    NewBuild,
  };
  Outcome Verdict = Outcome::BadPage;
  std::string Version;
  // Lower case, as checksum texts are compared.
  std::string PageChecksum;
  RestartPolicy Restart = RestartPolicy::AskRunNewBuild;
  std::string DownloadUrl;
  // The server-info template of a page with six fields or more, for a new build only.
  std::optional<std::string> ServerInfoUrl;
};

// `fields` are the page's fields; `self_checksum` gives the running program's checksum
// text and is asked only for a page with enough fields.
VersionCheck JudgeVersionPage(const std::vector<std::string>& fields,
                              const std::function<std::string()>& self_checksum);

// A build announced again after it was installed, could not start and was rolled back.
bool WasRolledBack(const std::string& page_checksum, const UpdateStateData& state);

// The state file names a build downloaded by an earlier run and not installed yet.
bool HasEarlierBuild(const UpdateStateData& state);

// What is found out about the earlier build, asked in order and only as far as needed
// (each reads a file).
struct EarlierBuildFacts {
  std::function<std::string(const std::string& path)> checksum;
  std::function<bool(const std::string& path)> exists;
  std::function<bool(const std::string& path)> publisher_passed;
};

// The earlier build is taken up when it is the announced one, the program it was meant to
// replace is not that build yet, and the saved file is still there, intact and from the
// trusted publisher.
bool TakesUpEarlierBuild(const UpdateStateData& state, const std::string& page_checksum,
                         const EarlierBuildFacts& facts);

// A downloaded build is kept only when its checksum is the announced one and its
// publisher passed.
bool AcceptsBuild(const std::string& received_checksum, const std::string& page_checksum,
                  PublisherVerdict verdict);

// Where a saved build leaves the run.
struct RestartStep {
  UpdateStatus Code;
  std::string Text;
  // Install and restart at once (the install ends the process).
  bool InstallNow = false;
};

RestartStep DecideRestart(RestartPolicy policy);

// The user is asked to install the waiting build now: restart policy 1, or a build of an
// earlier run taken up.
RestartStep AskInstallNowStep();

}  // namespace gamelogin
