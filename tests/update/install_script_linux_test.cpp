#include "update/replace_restart.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fakes/locked_folder.h"
#include "fakes/scoped_env.h"
#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"
#include "platform/detached_process.h"
#include "update/previous_build.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::ReadFile;
using ::gamelogin::testing::WriteFile;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace fs = std::filesystem;

// The install script run for real: started detached, it stops the launcher, replaces it
// and starts the new build.

// Every character that a shell or a batch file would read as more than data.
const std::string kAwkward = "we ird 'q\" $HOME %PATH% & `x` \n end";

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

bool Exists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

// Waits for a child and tells whether SIGKILL ended it.
bool KilledBySigkill(int pid) {
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

int WaitForExit(int pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// Polls for a whole line that a process outside this test's control writes into a file.
// The file appears as soon as the shell opens it for the redirection, before the line is
// in it.
bool LineArrivesWithin(const std::string& path, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (std::string text = ReadFile(path); text.empty() || text.back() != '\n';
       text = ReadFile(path)) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Polls for the end of a process that is not this test's child: gone, or a zombie that
// nobody has reaped yet.
bool EndsWithin(int pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t end_of_name = stat.rfind(") ");
    if (end_of_name == std::string::npos || stat[end_of_name + 2] == 'Z') {
      return true;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// A launcher installation in folders whose names hold every awkward character: a
// program file, its temporary folder with update temp files, and a downloaded build.
// Names carry this process's id: the script stops processes by program name.
class InstallScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = root_.Path() + kAwkward + "/";
    app_ = base_ + "app " + kAwkward;
    temp_ = base_ + "tmp/";
    fs::create_directories(app_);
    fs::create_directories(temp_);
    fs::create_directories(base_ + "other");
    name_ = NameStem() + std::to_string(::getpid());
    program_ = app_ + "/" + name_;
    client_ = "t" + std::to_string(::getpid());
    build_ = temp_ + "aa_77." + client_ + ".quorix.tmp";

    CopySleep(program_, 0751);
    // The new build proves that it ran and where.
    WriteFile(build_, "#!/bin/sh\npwd >restarted\n");
    WriteFile(temp_ + "aa_1." + client_ + ".quorix.tmp", "old");
    WriteFile(temp_ + "aa_2." + client_ + ".quorix.tmp", "older");
    WriteFile(temp_ + "aa_1.other.quorix.tmp", "another client's");
    WriteFile(temp_ + "keep.txt", "unrelated");

    log_.emplace(temp_ + "log.txt");
    environment_.Sleep = [this](std::chrono::milliseconds wait) { waits_.push_back(wait); };
    environment_.Start = [this](const ProgramLaunch& launch) {
      DetachedStart started = StartDetached(launch);
      script_pid_ = started ? *started : 0;
      return started;
    };
    environment_.EndProcess = [this](int code) { exit_codes_.push_back(code); };
    environment_.ShowError = [this](const std::string& message) { errors_.push_back(message); };
  }

  // Its first 15 bytes, which the kernel keeps as the process name, hold no line break.
  virtual std::string NameStem() const { return "game $x %y% &'\"\nlogin-"; }

  void TearDown() override {
    for (const int pid : stray_pids_) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  static void CopySleep(const std::string& path, mode_t mode) {
    fs::copy_file("/bin/sleep", path, fs::copy_options::overwrite_existing);
    ::chmod(path.c_str(), mode);
  }
  int StartSleeping(const std::string& path) {
    const DetachedStart started = StartDetached({{path, "1000"}, "", true});
    EXPECT_TRUE(started) << started.Error().Reason;
    return started ? *started : 0;
  }

  InstallPlan Plan(int pid) const {
    return {temp_ + ShellScriptName(client_), app_,
            ReplaceScriptValues{temp_ + "log.txt", pid, name_, build_, program_, temp_, client_}};
  }

  // Runs the install and waits for the script to end.
  void Install(const InstallPlan& plan, bool restart) {
    RunInstallScript(plan, restart, environment_);
    ASSERT_THAT(errors_, IsEmpty());
    ASSERT_NE(script_pid_, 0);
    const int status = WaitForExit(script_pid_);
    EXPECT_TRUE(WIFEXITED(status)) << status;
  }

  void ExpectInstalled() const {
    EXPECT_EQ(ReadFile(program_), "#!/bin/sh\npwd >restarted\n");
    EXPECT_EQ(ModeOf(program_), 0751u);
    EXPECT_FALSE(Exists(build_));
    EXPECT_FALSE(Exists(temp_ + "aa_1." + client_ + ".quorix.tmp"));
    EXPECT_FALSE(Exists(temp_ + "aa_2." + client_ + ".quorix.tmp"));
    EXPECT_TRUE(Exists(temp_ + "aa_1.other.quorix.tmp"));
    EXPECT_TRUE(Exists(temp_ + "keep.txt"));
    // Nothing but the program is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(app_)) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(names, ::testing::Contains(name_));
    const std::string log = ReadFile(temp_ + "log.txt");
    EXPECT_THAT(log, HasSubstr(std::string(48, '*')));
    EXPECT_THAT(log, HasSubstr("start copy file\ncopied\nend copy file\n"));
  }

  testing::TempFolder root_;
  std::string base_, app_, temp_, name_, program_, client_, build_;
  std::optional<testing::ScopedLogFile> log_;
  InstallEnvironment environment_;
  std::vector<std::chrono::milliseconds> waits_;
  std::vector<int> exit_codes_;
  std::vector<std::string> errors_;
  std::vector<int> stray_pids_;
  int script_pid_ = 0;
};

TEST_F(InstallScriptRun, StopsTheLauncherReplacesItAndStartsTheNewBuild) {
  const int launcher = StartSleeping(program_);
  // A leftover launcher of the same file name elsewhere, and a bystander with another name.
  const std::string leftover_path = base_ + "other/" + name_;
  CopySleep(leftover_path, 0755);
  const int leftover = StartSleeping(leftover_path);
  const std::string bystander_path = base_ + "other/" + name_ + "x";
  CopySleep(bystander_path, 0755);
  const int bystander = StartSleeping(bystander_path);
  stray_pids_.push_back(bystander);

  const InstallPlan plan = Plan(launcher);
  Install(plan, true);

  EXPECT_EQ(ModeOf(plan.ScriptPath), 0700u);
  EXPECT_THAT(waits_, ElementsAre(std::chrono::milliseconds(1000)));
  EXPECT_THAT(exit_codes_, ElementsAre(0));
  EXPECT_TRUE(KilledBySigkill(launcher));
  EXPECT_TRUE(KilledBySigkill(leftover));
  EXPECT_EQ(::waitpid(bystander, nullptr, WNOHANG), 0) << "the bystander must still run";
  ExpectInstalled();

  // The new build ran in the launcher's folder.
  const std::string marker = app_ + "/restarted";
  ASSERT_TRUE(LineArrivesWithin(marker, std::chrono::seconds(60)));
  EXPECT_EQ(ReadFile(marker), app_ + "\n");
  const std::string log = ReadFile(temp_ + "log.txt");
  EXPECT_THAT(log, HasSubstr("start exe"));
  EXPECT_THAT(log, HasSubstr("restartWithBatKillCopy(1):" + plan.ScriptPath + " :" + app_ +
                             " :param=>: " + BatchParameterString(plan.Values)));
  EXPECT_THAT(log, HasSubstr("run " + plan.ScriptPath + " " + BatchParameterString(plan.Values) +
                             " ==> " + std::to_string(script_pid_)));
}

// A line break within the process name's 15 bytes.
class InstallScriptRunEarlyBreak : public InstallScriptRun {
 protected:
  std::string NameStem() const override { return "g\name $x"; }
};

TEST_F(InstallScriptRunEarlyBreak, WithoutRestartOnlyReplaces) {
  // The launcher has already gone: its id names no process any more.
  const int gone = StartSleeping(program_);
  ::kill(gone, SIGKILL);
  ::waitpid(gone, nullptr, 0);
  const std::string leftover_path = base_ + "other/" + name_;
  CopySleep(leftover_path, 0755);
  const int leftover = StartSleeping(leftover_path);

  Install(Plan(gone), false);

  EXPECT_TRUE(KilledBySigkill(leftover));
  ExpectInstalled();
  EXPECT_FALSE(Exists(app_ + "/restarted"));
  EXPECT_THAT(ReadFile(temp_ + "log.txt"), Not(HasSubstr("start exe")));
}

// The program's folder turned read-only after the build was downloaded: the copy fails
// inside the script, and the build stays with the other update temp files, so that the
// state file that names it stays true and a later start can install it.
TEST_F(InstallScriptRun, ACopyThatFailsKeepsTheBuild) {
  const std::string program = ReadFile(program_);
  const int launcher = StartSleeping(program_);
  stray_pids_.push_back(launcher);
  testing::LockedFolder locked(
      root_.Path(), kAwkward + "/app " + kAwkward, [](const std::string&) {},
      testing::LockedFolder::Acting::KeepRoot);
  environment_.Start = [&](const ProgramLaunch& launch) {
    locked.HandOver(launch.Argv[1]);
    locked.HandOver(temp_ + "log.txt");
    ProgramLaunch as_nobody = launch;
    as_nobody.Argv = locked.AsNobody(launch.Argv);
    DetachedStart started = StartDetached(as_nobody);
    script_pid_ = started ? *started : 0;
    return started;
  };

  Install(Plan(launcher), false);

  EXPECT_EQ(ReadFile(program_), program);
  EXPECT_EQ(ReadFile(build_), "#!/bin/sh\npwd >restarted\n");
  EXPECT_TRUE(Exists(temp_ + "aa_1." + client_ + ".quorix.tmp"));
  EXPECT_THAT(ReadFile(temp_ + "log.txt"),
              HasSubstr("copy failed: " + program_ + " was not replaced; the build stays in " +
                        build_ + "\nend copy file\n"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(app_)) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_THAT(names, ElementsAre(name_));
}

// Restarted by the script, the new build has to show its login page (here within a second);
// here it ends first or shows nothing, and the build it replaced is put back and started
// with the reason left beside it. A build that shows nothing is stopped with what it
// started.
TEST_F(InstallScriptRun, ANewBuildThatCannotStartGivesWayToThePreviousOne) {
  const struct {
    std::string ending;
    std::string reason;
  } cases[] = {
      {"exit 3", "the new build ended with status 3 before it showed its login page"},
      {"kill -SEGV $$", "the new build was ended by signal 11 before it showed its login page"},
      {"sleep 1000 &\necho \"$!\" >helper\nexec sleep 1000",
       "the new build did not show its login page within 1 s"},
  };
  environment_.Start = [this](const ProgramLaunch& launch) {
    WriteFile(launch.Argv[1], ShellScriptText(true, std::chrono::seconds(1)));
    DetachedStart started = StartDetached(launch);
    script_pid_ = started ? *started : 0;
    return started;
  };
  const std::string previous = "#!/bin/sh\necho previous >>ran\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    WriteFile(program_, previous);
    ::chmod(program_.c_str(), 0751);
    WriteFile(build_, "#!/bin/sh\n" + c.ending + "\n");
    fs::remove(app_ + "/ran");
    fs::remove(app_ + "/helper");
    const int gone = StartSleeping("/bin/sleep");
    ::kill(gone, SIGKILL);
    ::waitpid(gone, nullptr, 0);

    Install(Plan(gone), true);

    EXPECT_EQ(ReadFile(program_), previous);
    EXPECT_EQ(ModeOf(program_), 0751u);
    ASSERT_TRUE(LineArrivesWithin(app_ + "/ran", std::chrono::seconds(60)));
    EXPECT_EQ(ReadFile(app_ + "/ran"), "previous\n");
    if (Exists(app_ + "/helper")) {
      EXPECT_TRUE(EndsWithin(std::stoi(ReadFile(app_ + "/helper")), std::chrono::seconds(30)))
          << "what the stopped build started still runs";
    }
    EXPECT_EQ(ReadFile(RollBackMarkPath(temp_, client_)), c.reason + "\n");
    EXPECT_FALSE(Exists(PreviousBuildPath(temp_, client_)));
    EXPECT_FALSE(Exists(build_));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(temp_)) {
      left.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(left, ::testing::UnorderedElementsAre("aa_1.other.quorix.tmp", "keep.txt",
                                                      "log.txt", ShellScriptName(client_),
                                                      "aa_" + client_ + "_rolled_back"));
    const std::string log = ReadFile(temp_ + "log.txt");
    EXPECT_THAT(log, HasSubstr("kept the previous build\n"));
    EXPECT_THAT(log, HasSubstr("roll back: " + c.reason +
                               "\nrolled back: the previous build runs again\n"));
  }
}

// A new build that shows its login page removes the kept copy: from then on nothing it
// does undoes the install, not even an abnormal end.
TEST_F(InstallScriptRun, ANewBuildThatShowsItsLoginPageStays) {
  const testing::ScopedEnv kept("GAMELOGIN_TEST_KEPT", PreviousBuildPath(temp_, client_));
  const std::string build =
      "#!/bin/sh\n"
      "test -e \"$GAMELOGIN_TEST_KEPT\" && echo kept >restarted\n"
      "rm -f -- \"$GAMELOGIN_TEST_KEPT\"\n"
      "exit 3\n";
  WriteFile(build_, build);
  const int launcher = StartSleeping(program_);

  Install(Plan(launcher), true);

  EXPECT_TRUE(KilledBySigkill(launcher));
  EXPECT_EQ(ReadFile(program_), build);
  EXPECT_EQ(ReadFile(app_ + "/restarted"), "kept\n");
  EXPECT_FALSE(Exists(PreviousBuildPath(temp_, client_)));
  EXPECT_FALSE(Exists(RollBackMarkPath(temp_, client_)));
  EXPECT_THAT(ReadFile(temp_ + "log.txt"), Not(HasSubstr("roll back")));
}

TEST_F(InstallScriptRun, ScriptThatCannotBeWrittenIsShownAndNothingStarts) {
  InstallPlan plan = Plan(1);
  plan.ScriptPath = temp_ + "missing/" + ShellScriptName(client_);
  RunInstallScript(plan, true, environment_);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_THAT(errors_[0], HasSubstr(plan.ScriptPath));
  EXPECT_THAT(ReadFile(temp_ + "log.txt"),
              HasSubstr("restartWithBatKillCopy failed: " + errors_[0]));
  EXPECT_EQ(script_pid_, 0);
  EXPECT_THAT(exit_codes_, IsEmpty());
  EXPECT_THAT(waits_, IsEmpty());
  EXPECT_EQ(ReadFile(program_).substr(0, 4),
            "\x7f"
            "ELF");
}

}  // namespace
}  // namespace gamelogin
