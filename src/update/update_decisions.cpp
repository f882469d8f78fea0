/*
 * Turns facts about the version page, the state record and a saved build into verdicts. The
 * functions keep no state and reach files only through the callables they are given, so the caller
 * controls what is read and when. A new build's page yields a restart policy, which DecideRestart
 * later maps to a status, a text and an install flag.
 */
#include "update/update_decisions.h"

#include "update/version_page.h"
#include "util/text.h"

namespace gamelogin {

RestartPolicy RestartPolicyOf(int32_t number) {
  switch (number) {
    case 1:
      return RestartPolicy::AskInstallNow;
    case 2:
      return RestartPolicy::InstallNow;
    default:
      return RestartPolicy::AskRunNewBuild;
  }
}

VersionCheck JudgeVersionPage(const std::vector<std::string>& fields,
                              const std::function<std::string()>& self_checksum) {
  VersionCheck check;
  // A short page returns the default BadPage verdict before self_checksum is called.
  if (fields.size() < 4) {
    return check;
  }
  check.Version = fields[0];
  check.PageChecksum = AsciiLower(fields[1]);
  // Only the page's side is lowered, so self_checksum must return lower case to match.
  if (check.PageChecksum == self_checksum()) {
    check.Verdict = VersionCheck::Outcome::Current;
    return check;
  }
  check.Verdict = VersionCheck::Outcome::NewBuild;
  check.Restart = RestartPolicyOf(ParseRestartPolicy(fields[2]));
  check.DownloadUrl = fields[3];
  if (fields.size() >= 6) {
    check.ServerInfoUrl = fields[5];
  }
  return check;
}

bool WasRolledBack(const std::string& page_checksum, const UpdateStateData& state) {
  return page_checksum == state.BadMd5;
}

bool HasEarlierBuild(const UpdateStateData& state) {
  return state.ForceCopy == 1 && !state.LastUpdateTmp.empty();
}

bool TakesUpEarlierBuild(const UpdateStateData& state, const std::string& page_checksum,
                         const EarlierBuildFacts& facts) {
  // The record is compared before any file is touched. The program at LastSrcPath must differ from
  // LastMd5, since otherwise the build is already in place, and the publisher is checked only on a
  // file whose checksum matched.
  return HasEarlierBuild(state) && state.LastMd5 == page_checksum &&
         facts.checksum(state.LastSrcPath) != state.LastMd5 && facts.exists(state.LastUpdateTmp) &&
         facts.checksum(state.LastUpdateTmp) == state.LastMd5 &&
         facts.publisher_passed(state.LastUpdateTmp);
}

bool AcceptsBuild(const std::string& received_checksum, const std::string& page_checksum,
                  PublisherVerdict verdict) {
  return received_checksum == page_checksum && verdict == PublisherVerdict::Passed;
}

// InstallNow alone sets the flag; the other two policies leave the step to the user's answer.
RestartStep DecideRestart(RestartPolicy policy) {
  switch (policy) {
    case RestartPolicy::InstallNow:
      return {UpdateStatus::InstallingNow, "新版本更新完成,立即重启", true};
    case RestartPolicy::AskInstallNow:
      return AskInstallNowStep();
    case RestartPolicy::AskRunNewBuild:
      break;
  }
  return {UpdateStatus::AskRunNewBuild, "新版本更新完成", false};
}

RestartStep AskInstallNowStep() {
  return {UpdateStatus::AskInstallNow, "新版本更新完成,需要立即重启", false};
}

}  // namespace gamelogin
