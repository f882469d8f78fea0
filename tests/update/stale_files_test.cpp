#include "update/stale_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using testing::TempFolder;
using ::testing::UnorderedElementsAre;
namespace fs = std::filesystem;

TEST(StaleTempFiles, RemovesOnlyOldLeftoversOfTheLaunchersOwnFiles) {
  TempFolder folder;
  const std::string param = "aa_updateself_4417zur_param.ini";
  const std::string script = "aa_zur_4417_update_quorix_self.sh";
  const auto age = [&](const std::string& name, std::chrono::seconds seconds) {
    folder.Write(name, "x");
    fs::last_write_time(folder.File(name), fs::file_time_type::clock::now() - seconds);
  };
  const std::chrono::seconds old{120};
  // Leftovers of killed runs.
  age(param + ".a1B2c3", old);
  age(script + ".Zz9900", old);
  age("aa_4242.zur_4417.quorix.tmp.part", old);
  age("aa_4242.zur_4417.quorix.tmp", old);
  // The build that waits to be installed.
  age("aa_4343.zur_4417.quorix.tmp", old);
  // A copy being written right now by another running launcher.
  age(param + ".q1w2e3", std::chrono::seconds(5));
  // The files themselves, other names, other clients, other patterns.
  age(param, old);
  age(script, old);
  age("aa_updateself_4417zur_log.txt", old);
  age(param + ".a1B2c", old);
  age(param + ".a1B2c3d", old);
  age(param + ".a1-2c3", old);
  age("aa_4242.zur_9999.quorix.tmp.part", old);
  age("notes.txt.a1B2c3", old);
  // A folder of the pattern is not a file of ours.
  fs::create_directory(folder.File(param + ".d1r2r3"));

  const std::vector<std::string> removed =
      RemoveStaleTempFiles(folder.Path(), {param, script}, "zur_4417",
                           folder.File("aa_4343.zur_4417.quorix.tmp"), std::chrono::seconds(60));
  EXPECT_THAT(removed,
              UnorderedElementsAre(folder.File(param + ".a1B2c3"), folder.File(script + ".Zz9900"),
                                   folder.File("aa_4242.zur_4417.quorix.tmp.part"),
                                   folder.File("aa_4242.zur_4417.quorix.tmp")));
  size_t left = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) {
    ++left;
  }
  EXPECT_EQ(left, 11u);
  for (const std::string& path : removed) {
    EXPECT_FALSE(fs::exists(path)) << path;
  }
}

// Copies of a build that a killed install script left beside the program, complete and
// runnable ones included; nothing else there is touched.
TEST(StaleTempFiles, RemovesOldInstallCopiesBesideTheProgram) {
  TempFolder folder;
  const auto age = [&](const std::string& name, std::chrono::seconds seconds, fs::perms mode) {
    folder.Write(name, "x");
    fs::permissions(folder.File(name), mode);
    fs::last_write_time(folder.File(name), fs::file_time_type::clock::now() - seconds);
  };
  const std::chrono::seconds old{120};
  age(".gamelogin-install.a1B2c3", old, fs::perms(0600));
  age(".gamelogin-install.Zz9900", old, fs::perms(0755));
  age(".gamelogin-probe.q1w2e3", old, fs::perms(0600));
  // A script copying right now, the program, and names that only look alike.
  age(".gamelogin-install.n0w000", std::chrono::seconds(5), fs::perms(0600));
  age("gamelogin", old, fs::perms(0755));
  age(".gamelogin-install.a1B2c", old, fs::perms(0600));
  age(".gamelogin-install.a1-2c3", old, fs::perms(0600));
  age("gamelogin-install.a1B2c3", old, fs::perms(0600));

  EXPECT_THAT(RemoveStaleInstallCopies(folder.Path(), std::chrono::seconds(60)),
              UnorderedElementsAre(folder.File(".gamelogin-install.a1B2c3"),
                                   folder.File(".gamelogin-install.Zz9900"),
                                   folder.File(".gamelogin-probe.q1w2e3")));
  size_t left = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) {
    ++left;
  }
  EXPECT_EQ(left, 5u);
}

}  // namespace
}  // namespace gamelogin
