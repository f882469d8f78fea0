#include "update/update_decisions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gamelogin {
namespace {

using Outcome = VersionCheck::Outcome;

TEST(JudgeVersionPage, ComparesThePageChecksumWithTheRunningProgram) {
  const struct {
    std::vector<std::string> fields;
    std::string self;  // the running program's checksum
    Outcome result;
    RestartPolicy restart;
    std::optional<std::string> server_info;
  } cases[] = {
      {{"1.0.9.0", "ABCDEF01", "2", "http://r/b"}, "abcdef01", Outcome::Current,
       RestartPolicy::AskRunNewBuild, std::nullopt},
      {{"1.0.9.0", "abcdef01", "2", "http://r/b"}, "01234567", Outcome::NewBuild,
       RestartPolicy::InstallNow, std::nullopt},
      {{"1.0.9.0", "abcdef01", "1", "http://r/b", "0", "http://i/%s"}, "01234567",
       Outcome::NewBuild, RestartPolicy::AskInstallNow, "http://i/%s"},
      // A program that cannot be read has no checksum: that is a difference.
      {{"1.0.9.0", "abcdef01", "-1", "http://r/b", "0"}, "", Outcome::NewBuild,
       RestartPolicy::AskRunNewBuild, std::nullopt},
      {{"1.0.9.0", "abcdef01", "2 ", "http://r/b"}, "", Outcome::NewBuild,
       RestartPolicy::AskRunNewBuild, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields[2] + " " + c.self);
    const VersionCheck check = JudgeVersionPage(c.fields, [&] { return c.self; });
    EXPECT_EQ(check.Verdict, c.result);
    EXPECT_EQ(check.Version, "1.0.9.0");
    EXPECT_EQ(check.PageChecksum, "abcdef01");
    EXPECT_EQ(check.Restart, c.restart);
    EXPECT_EQ(check.DownloadUrl, c.result == Outcome::NewBuild ? "http://r/b" : "");
    EXPECT_EQ(check.ServerInfoUrl, c.server_info);
  }
}

TEST(JudgeVersionPage, APageWithTooFewFieldsDoesNotReadTheProgram) {
  bool asked = false;
  const VersionCheck check =
      JudgeVersionPage({"1.0.9.0", "abcdef01", "2"}, [&] { asked = true; return ""; });
  EXPECT_EQ(check.Verdict, Outcome::BadPage);
  EXPECT_EQ(check.PageChecksum, "");
  EXPECT_FALSE(asked);
}

// A build of an earlier run that passes every check; each fact asked is noted, to show
// that later ones (each reads a file) are not asked once one fails.
struct EarlierBuild {
  EarlierBuild() {
    state.ForceCopy = 1;
    state.LastMd5 = "0badf00d";
    state.LastSrcPath = "/opt/launcher";
    state.LastUpdateTmp = "/tmp/aa_1.tmp";
    checksums = {{"/opt/launcher", "11111111"}, {"/tmp/aa_1.tmp", "0badf00d"}};
  }

  bool TakenUp() {
    const EarlierBuildFacts facts{
        [this](const std::string& path) {
          asked.push_back("checksum " + path);
          return checksums.contains(path) ? checksums.at(path) : std::string();
        },
        [this](const std::string& path) {
          asked.push_back("exists " + path);
          return exists;
        },
        [this](const std::string& path) {
          asked.push_back("publisher " + path);
          return publisher;
        }};
    return TakesUpEarlierBuild(state, "0badf00d", facts);
  }

  UpdateStateData state;
  std::map<std::string, std::string> checksums;
  bool exists = true;
  bool publisher = true;
  std::vector<std::string> asked;
};

TEST(TakesUpEarlierBuild, WhenItIsTheAnnouncedIntactTrustedBuild) {
  EarlierBuild build;
  EXPECT_TRUE(build.TakenUp());
  EXPECT_EQ(build.asked,
            (std::vector<std::string>{"checksum /opt/launcher", "exists /tmp/aa_1.tmp",
                                      "checksum /tmp/aa_1.tmp", "publisher /tmp/aa_1.tmp"}));
}

TEST(TakesUpEarlierBuild, NotAfterTheFirstFactThatFails) {
  const struct {
    const char* name;
    std::function<void(EarlierBuild&)> change;
    size_t asked;  // facts asked before the refusal
  } cases[] = {
      {"no pending build", [](EarlierBuild& b) { b.state.ForceCopy = 0; }, 0},
      {"no saved file named", [](EarlierBuild& b) { b.state.LastUpdateTmp.clear(); }, 0},
      {"another build announced", [](EarlierBuild& b) { b.state.LastMd5 = "22222222"; }, 0},
      {"program already replaced",
       [](EarlierBuild& b) { b.checksums["/opt/launcher"] = "0badf00d"; }, 1},
      {"saved file gone", [](EarlierBuild& b) { b.exists = false; }, 2},
      {"saved file damaged", [](EarlierBuild& b) { b.checksums["/tmp/aa_1.tmp"] = ""; }, 3},
      {"publisher refused", [](EarlierBuild& b) { b.publisher = false; }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EarlierBuild build;
    c.change(build);
    EXPECT_FALSE(build.TakenUp());
    EXPECT_EQ(build.asked.size(), c.asked);
  }
}

}  // namespace
}  // namespace gamelogin
