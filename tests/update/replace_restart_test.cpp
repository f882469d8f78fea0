#include "update/replace_restart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "fakes/locked_folder.h"
#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"
#include "update/update_state.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::ReadFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The entry points, on an installer of a launcher in made-up places with a recording
// starter: the real script would stop this test program by name and replace it.
class InstallEntryPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    environment_.Sleep = [](std::chrono::milliseconds) {};
    environment_.Start = [this](const ProgramLaunch& launch) {
      launches_.push_back(launch);
      return start_;
    };
    environment_.EndProcess = [this](int code) { exit_codes_.push_back(code); };
    environment_.ShowError = [this](const std::string& message) { errors_.push_back(message); };
    std::filesystem::create_directory(folder_.File("quorix games"));
    state_.Modify([&](UpdateStateData& data) {
      data.ClientId = kClient;
      data.TmpFile = folder_.File("aa_1." + std::string(kClient) + ".quorix.tmp");
    });
  }
  SelfInstaller Installer() { return Installer(program_); }
  SelfInstaller Installer(std::string program_path) {
    return SelfInstaller(state_, InstallSite{std::move(program_path), 4711, folder_.Path()},
                         environment_);
  }
  void SetMode(int32_t mode) {
    state_.Modify([&](UpdateStateData& data) { data.UpdateMode = UpdateModeOf(mode); });
  }
  std::string Log() const { return folder_.Read("log.txt"); }

  static constexpr const char* kClient = "zur_4417";
  testing::TempFolder folder_;
  const std::string program_ = folder_.File("quorix games/quorixlogin");
  testing::ScopedLogFile log_{folder_.File("log.txt")};
  UpdateState state_;
  InstallEnvironment environment_;
  DetachedStart start_ = 4242;
  std::vector<ProgramLaunch> launches_;
  std::vector<int> exit_codes_;
  std::vector<std::string> errors_;
};

TEST_F(InstallEntryPoints, CopyAndRestartRunsTheScriptWithTheSevenValues) {
  SetMode(1);
  state_.CopyOnExit = true;
  Installer().doCopyAndRestart();
  EXPECT_FALSE(state_.CopyOnExit);
  ASSERT_EQ(launches_.size(), 1u);
  const ProgramLaunch& launch = launches_[0];
  const std::string script = folder_.File(ShellScriptName(kClient));
  ASSERT_EQ(launch.Argv.size(), 9u);
  EXPECT_EQ(launch.Argv[0], "/bin/sh");
  EXPECT_EQ(launch.Argv[1], script);
  EXPECT_EQ(launch.Argv[2], folder_.File("log.txt"));
  EXPECT_EQ(launch.Argv[3], "4711");
  EXPECT_EQ(launch.Argv[4], "quorixlogin");
  EXPECT_EQ(launch.Argv[5], folder_.File("aa_1." + std::string(kClient) + ".quorix.tmp"));
  EXPECT_EQ(launch.Argv[6], program_);
  EXPECT_EQ(launch.Argv[7], folder_.Path());
  EXPECT_EQ(launch.Argv[8], kClient);
  EXPECT_EQ(launch.WorkingFolder, folder_.File("quorix games"));
  EXPECT_THAT(ReadFile(script), HasSubstr("setsid -f"));
  EXPECT_THAT(exit_codes_, ElementsAre(0));
  EXPECT_THAT(Log(), HasSubstr("restartWithBatKillCopy\r\n"));
  EXPECT_THAT(Log(), HasSubstr(" ==> 4242\r\n"));
}

TEST_F(InstallEntryPoints, CopyOnExitInstallsOnlyAWaitingBuildWithoutRestart) {
  SetMode(2);
  SelfInstaller installer = Installer();
  // CopyOnExit has not been set yet, so this first call must do nothing, not even log.
  installer.doCopyOnExit();
  EXPECT_THAT(launches_, IsEmpty());
  EXPECT_EQ(Log(), "");

  state_.CopyOnExit = true;
  installer.doCopyOnExit();
  EXPECT_FALSE(state_.CopyOnExit);
  ASSERT_EQ(launches_.size(), 1u);
  EXPECT_THAT(Log(), HasSubstr("doCopyOnExit()\r\n"));
  EXPECT_THAT(Log(), HasSubstr("restartWithBatKillCopy(0):"));
}

// The exit step after the main loop: a script that cannot be written (here a folder holds
// its name) is shown and logged, and nothing starts.
TEST_F(InstallEntryPoints, AFailedInstallAtExitIsShownAndLogged) {
  SetMode(1);
  const std::string script = folder_.File(ShellScriptName(kClient));
  // A folder of that name makes the write fail whatever rights the user running the test has.
  ASSERT_TRUE(std::filesystem::create_directory(script));
  state_.CopyOnExit = true;
  Installer().doCopyOnExit();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr(script));
  EXPECT_THAT(Log(), HasSubstr("restartWithBatKillCopy failed: " + errors_[0] + "\r\n"));
  EXPECT_THAT(launches_, IsEmpty());
  EXPECT_THAT(exit_codes_, IsEmpty());
}

// A program folder the player cannot write: the install is refused before the script,
// the same way at exit as for an install now, and the waiting build stays for the next
// start.
TEST_F(InstallEntryPoints, AProgramFileThatCannotBeReplacedIsShownAndTheBuildKept) {
  SetMode(1);
  const std::string build = folder_.File("aa_1." + std::string(kClient) + ".quorix.tmp");
  testing::WriteFile(build, "new build");
  testing::LockedFolder locked(folder_.Path(), "system-wide", [](const std::string&) {});
  const std::string program = locked.Path() + "quorixlogin";
  for (const bool at_exit : {true, false}) {
    SCOPED_TRACE(at_exit);
    errors_.clear();
    state_.CopyOnExit = true;
    if (at_exit) {
      Installer(program).doCopyOnExit();
    } else {
      Installer(program).doCopyAndRestart();
    }
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "cannot replace " + program + ": Permission denied");
    EXPECT_THAT(Log(), HasSubstr("restartWithBatKillCopy failed: " + errors_[0] + "\r\n"));
  }
  EXPECT_THAT(launches_, IsEmpty());
  EXPECT_THAT(exit_codes_, IsEmpty());
  EXPECT_EQ(ReadFile(build), "new build");
}

TEST_F(InstallEntryPoints, ModesThatDoNotInstallOnlyClearTheFlag) {
  SelfInstaller installer = Installer();
  // Both entry points clear the flag, so it is set again before each call. Otherwise the second
  // check would pass without testing anything.
  for (const int32_t mode : {0, 3}) {
    SetMode(mode);
    state_.CopyOnExit = true;
    installer.doCopyAndRestart();
    EXPECT_FALSE(state_.CopyOnExit);
    state_.CopyOnExit = true;
    installer.doCopyOnExit();
    EXPECT_FALSE(state_.CopyOnExit);
  }
  EXPECT_THAT(launches_, IsEmpty());
  EXPECT_THAT(exit_codes_, IsEmpty());
}

TEST_F(InstallEntryPoints, FailedStartIsLoggedAndTheLauncherStillEnds) {
  SetMode(1);
  // A failed start is only logged, with 0 in place of the process id, and the launcher still exits
  // with 0. A script that cannot be written is shown to the user instead and ends nothing.
  start_ = Failure{"posix_spawn: denied"};
  Installer().doCopyAndRestart();
  EXPECT_THAT(Log(), HasSubstr(" ==> 0\r\n"));
  EXPECT_THAT(Log(), HasSubstr("install script not started: posix_spawn: denied"));
  EXPECT_THAT(exit_codes_, ElementsAre(0));
  EXPECT_THAT(errors_, IsEmpty());
}

TEST_F(InstallEntryPoints, UnknownProgramFileIsShownAndNothingStarts) {
  SetMode(1);
  Installer("").doCopyAndRestart();
  EXPECT_THAT(errors_, ElementsAre("cannot determine the launcher's program file"));
  EXPECT_THAT(launches_, IsEmpty());
  EXPECT_THAT(exit_codes_, IsEmpty());
}

}  // namespace
}  // namespace gamelogin
