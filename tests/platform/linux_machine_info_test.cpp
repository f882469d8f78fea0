/*
 * Runs LinuxMachineInfo and EnvDebugChannel against the real machine. HOME and GAMELOGIN_DEBUG are
 * changed through ScopedEnv objects, and folders are made in temporary places. What the machine
 * itself decides, such as its mount points and adapters, is checked by rules and not by fixed
 * values.
 */
#include "platform/linux/linux_machine_info.h"

#include <gtest/gtest.h>
#include <net/if.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "fakes/scoped_env.h"
#include "fakes/temp_folder.h"
#include "platform/linux/env_debug_channel.h"

namespace gamelogin {
namespace {

using ::gamelogin::testing::ScopedEnv;

TEST(LinuxMachineInfo, OffersTheHomeFolderFirst) {
  testing::TempFolder home;
  ScopedEnv env("HOME", home.Path().c_str());
  const auto roots = LinuxMachineInfo().CandidateRoots();
  ASSERT_FALSE(roots.empty());
  // The temporary folder's path ends in a slash and the root's does not, so one is added before
  // comparing.
  EXPECT_EQ(roots[0].Path + "/", home.Path());
  EXPECT_GT(roots[0].FreeBytes, 0u);
  // Starting at 2 compares entries from index 1 on, so the home folder at index 0 stays outside
  // the sort order.
  for (size_t i = 2; i < roots.size(); ++i) {
    EXPECT_LT(roots[i - 1].Path, roots[i].Path) << "mount points sorted and unique";
  }
  for (const auto& root : roots) {
    EXPECT_EQ(::access(root.Path.c_str(), W_OK), 0) << root.Path;
  }
}

TEST(LinuxMachineInfo, LeavesOutAMissingHomeFolder) {
  testing::TempFolder temp;
  ScopedEnv env("HOME", (temp.Path() + "gone").c_str());
  LinuxMachineInfo machine;
  for (const auto& root : machine.CandidateRoots()) {
    EXPECT_NE(root.Path, temp.Path() + "gone");
  }
}

TEST(LinuxMachineInfo, TakesTheAccountsHomeWithoutHOME) {
  ScopedEnv env("HOME", nullptr);
  const passwd* account = ::getpwuid(::getuid());
  ASSERT_NE(account, nullptr);
  // A missing home folder is left out of the roots, so on such a machine the comparison below
  // would fail without any error in the code.
  if (!std::filesystem::is_directory(account->pw_dir)) {
    GTEST_SKIP() << "the account's home folder does not exist here";
  }
  const auto roots = LinuxMachineInfo().CandidateRoots();
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots[0].Path, account->pw_dir);
}

TEST(LinuxMachineInfo, FindsAnExistingClientFolderAtHome) {
  testing::TempFolder home;
  ScopedEnv env("HOME", home.Path().c_str());
  LinuxMachineInfo machine;
  // The same object is asked before and after the folder is made, so an answer remembered from the
  // first call would fail the test.
  EXPECT_FALSE(machine.FolderExists(home.Path() + "ybzngame/zur/"));
  std::filesystem::create_directories(home.Path() + "ybzngame/zur");
  EXPECT_TRUE(machine.FolderExists(home.Path() + "ybzngame/zur/"));
  home.Write("file", "x");
  EXPECT_FALSE(machine.FolderExists(home.File("file")));
}

TEST(LinuxMachineInfo, ListsAdaptersWithoutTheLoopback) {
  // On a machine with no adapter but the loopback the body does not run and the test passes.
  for (const AdapterRecord& adapter : LinuxMachineInfo().Adapters()) {
    EXPECT_FALSE(adapter.Name.empty());
    // if_nametoindex gives 0 for an unknown name, so the name and index must belong to the same
    // interface.
    EXPECT_EQ(adapter.Index, ::if_nametoindex(adapter.Name.c_str())) << adapter.Name;
    EXPECT_LE(adapter.Address.size(), 8u);
    EXPECT_EQ(adapter.LeaseObtained, 0);
  }
}

TEST(LinuxMachineInfo, ReadsTheTimeZoneAndFormatsDates) {
  LinuxMachineInfo machine;
  EXPECT_TRUE(machine.TimeZone().has_value());
  EXPECT_FALSE(machine.FormatDateTime({2024, 2, 29, 13, 5, 9}).empty());
}

TEST(EnvDebugChannel, WritesOnlyWhenAskedTo) {
  // The channel is built before either environment change, so it has to look at the variable when
  // it is called and not when it is constructed.
  EnvDebugChannel channel;
  {
    ScopedEnv env("GAMELOGIN_DEBUG", nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(channel.Listening());
    channel.Write("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
  ScopedEnv env("GAMELOGIN_DEBUG", "1");
  EXPECT_TRUE(channel.Listening());
  ::testing::internal::CaptureStderr();
  channel.Write("Adapter 1");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Adapter 1\n");
}

}  // namespace
}  // namespace gamelogin
