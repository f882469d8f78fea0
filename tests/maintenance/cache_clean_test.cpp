/*
 * Checks the cache cleaning from its log lines to the files it leaves behind. The text tests
 * compare names, lines and launch arguments without running anything. The CleanScriptRun tests
 * build a small home folder, let RunCleanScript write the script and start it through RunAndWait,
 * then look at which files remain. Because the starter is passed in, a test can wait for the
 * script, inspect it before it runs, or prove that it never started.
 */
#include "maintenance/cache_clean.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fakes/temp_folder.h"
#include "fakes/update_state_test.h"

// POSIX leaves this declaration to the program; posix_spawn needs it to hand the environment on.
extern char** environ;

namespace gamelogin {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The first flag is the browser box, the second the Flash box.
constexpr CleanChoice kNeither{false, false};
constexpr CleanChoice kBrowserOnly{true, false};
constexpr CleanChoice kFlashOnly{false, true};
constexpr CleanChoice kBoth{true, true};

TEST(CacheCleanTest, ScriptNameCarriesTicksAndRandom) {
  EXPECT_EQ(CleanShellScriptName(0, 7), "aa_0_7_quorix_clear_cache.sh");
  EXPECT_EQ(CleanShellScriptName(123456, 2147483646),
            "aa_123456_2147483646_quorix_clear_cache.sh");
}

BrowserCacheOutcome Removed(int64_t count) {
  return count;
}

BrowserCacheOutcome Failed(const std::string& error) {
  return Failure{error};
}

// A failed browser step still reports a count: the error line is followed by one with 0. The DNS
// line comes last whatever the boxes say.
TEST(CacheCleanTest, LogLinesFollowTheBoxesAndTheBrowserOutcome) {
  const LauncherTexts& texts = Texts();
  struct Case {
    CleanChoice choice;
    BrowserCacheOutcome outcome;
    std::vector<std::string> lines;
  } const cases[] = {
      {kNeither, Removed(0), {"清理dns缓存"}},
      {kBoth,
       Removed(0),
       {"清理浏览器缓存", "API清理浏览器缓存:0", "清理flash缓存", "清理dns缓存"}},
      {kBrowserOnly, Removed(3), {"清理浏览器缓存", "API清理浏览器缓存:3", "清理dns缓存"}},
      {kBrowserOnly,
       Failed("network process gone"),
       {"清理浏览器缓存", "API清理浏览器缓存(error):network process gone", "API清理浏览器缓存:0",
        "清理dns缓存"}},
      // Without the browser box its outcome is never shown.
      {kFlashOnly, Failed("unused"), {"清理flash缓存", "清理dns缓存"}},
  };
  for (const Case& c : cases) {
    // The lines come in two halves, before and after the browser cache is emptied; joined, they
    // give the order in the log.
    std::vector<std::string> lines = CleanLinesAtStart(c.choice, texts);
    for (const std::string& line : CleanLinesAfterBrowserCache(c.choice, c.outcome, texts)) {
      lines.push_back(line);
    }
    EXPECT_THAT(lines, ElementsAreArray(c.lines));
  }
  // The Flash line belongs to the second half, so without the browser box nothing is logged at the
  // start.
  EXPECT_THAT(CleanLinesAtStart(kFlashOnly, texts), IsEmpty());
}

TEST(CacheCleanTest, ScriptStartsDetachedThroughShWithThePathsAsArguments) {
  const ProgramLaunch launch = CleanScriptLaunch("/t/aa_1_2_quorix_clear_cache.sh", "/c/g", "/h");
  EXPECT_THAT(launch.Argv, ElementsAre("/bin/sh", "/t/aa_1_2_quorix_clear_cache.sh", "/c/g", "/h"));
  EXPECT_EQ(launch.WorkingFolder, "/");
  EXPECT_TRUE(launch.Hidden);
  // The script runs in the root folder, so a relative path must not stay relative.
  EXPECT_EQ(CleanScriptLaunch("aa.sh", "/c", "/h").Argv[1],
            (fs::current_path() / "aa.sh").string());
}

// Runs the launch to its end, as the detached start would run it in the background.
DetachedStart RunAndWait(const ProgramLaunch& launch) {
  // The pointers lead into launch.Argv, which outlives the call. Only the arguments are used here;
  // the working folder and the hidden flag are not applied.
  std::vector<char*> argv;
  for (const std::string& argument : launch.Argv) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  // posix_spawn finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    return Failure{"spawn failed"};
  }
  int status = 0;
  // Without this wait the tests would look at the files while the script is still deleting them.
  // They judge by those files, not by the exit status.
  waitpid(pid, &status, 0);
  return static_cast<int>(pid);
}

// A home folder and the launcher's browser folders with a cached record, the cookie store,
// a Flash shared object and files that must stay. Names with blanks, quotes and "$" show
// that the paths reach the script as data.
class CleanScriptRun : public testing::UpdateStateTest {
 protected:
  void Put(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    testing::WriteFile(path, "x");
  }
  bool Exists(const std::string& path) const { return fs::exists(path); }

  void Run(const CleanChoice& choice) {
    // A fatal assertion leaves only this function, so the calling test goes on to its own checks.
    ASSERT_TRUE(RunCleanScript(script_, choice, cache_, home_, RunAndWait));
  }

  // The paths below are built from one another as members are initialised, so their order of
  // declaration matters: tree_, then home_, then cache_ and the rest.
  const testing::TempFolder tree_;
  const std::string home_ = tree_.File("home $HOME 'x\" y");
  const std::string cache_ = home_ + "/.cache/gamelogin";
  const std::string record_ = cache_ + "/WebKitCache/Version 16/Records/a1/Resource/b2";
  const std::string salt_ = cache_ + "/WebKitCache/Version 16/salt";
  const std::string app_cache_ = cache_ + "/applications/ApplicationCache.db";
  const std::string hsts_ = cache_ + "/hsts-storage.sqlite";
  const std::string cookies_ = home_ + "/.local/share/gamelogin/cookies.sqlite";
  const std::string sol_ = home_ + "/.macromedia/Flash_Player/#SharedObjects/K/site/game.sol";
  const std::string flash_settings_ = home_ + "/.macromedia/Flash_Player/settings.sxx";
  const std::string other_sol_ = home_ + "/Documents/notes.sol";
  const std::string script_ = tree_.File("aa_1_2_quorix_clear_cache.sh");

  void SetUp() override {
    // The base class prepares its own state before the files are laid out.
    UpdateStateTest::SetUp();
    for (const std::string* path :
         {&record_, &salt_, &app_cache_, &hsts_, &cookies_, &sol_, &flash_settings_, &other_sol_}) {
      Put(*path);
    }
  }
};

TEST_F(CleanScriptRun, NeitherBoxOnlyFlushesAndDeletesItself) {
  Run(kNeither);
  EXPECT_FALSE(Exists(script_));
  for (const std::string* path : {&record_, &app_cache_, &sol_, &cookies_}) {
    EXPECT_TRUE(Exists(*path)) << *path;
  }
}

TEST_F(CleanScriptRun, BrowserBoxEmptiesTheCacheFoldersAndKeepsTheLogin) {
  Run(kBrowserOnly);
  EXPECT_FALSE(Exists(record_));
  EXPECT_FALSE(Exists(app_cache_));
  EXPECT_FALSE(Exists(cache_ + "/WebKitCache/Version 16/Records"));
  // The folders themselves stay, and so does the engine's salt.
  EXPECT_TRUE(fs::is_directory(cache_ + "/applications"));
  // The cookies carry the login, and the HSTS store stays although it lies inside the cache
  // folder.
  for (const std::string* path : {&salt_, &cookies_, &hsts_, &sol_}) {
    EXPECT_TRUE(Exists(*path)) << *path;
  }
  EXPECT_FALSE(Exists(script_));
}

TEST_F(CleanScriptRun, FlashBoxDeletesOnlyTheFlashPlayersSharedObjects) {
  Run(kFlashOnly);
  EXPECT_FALSE(Exists(sol_));
  // Place and ending must both match: settings.sxx lies in the Flash folder but is no .sol file,
  // and notes.sol lies outside that folder.
  for (const std::string* path : {&flash_settings_, &other_sol_, &record_, &cookies_}) {
    EXPECT_TRUE(Exists(*path)) << *path;
  }
  EXPECT_FALSE(Exists(script_));
}

TEST_F(CleanScriptRun, BothBoxesRunInOrderFromAPrivateScript) {
  const std::string text = CleanShellScriptText(kBoth);
  const size_t browser = text.find("WebKitCache");
  const size_t flash = text.find("*.sol");
  const size_t dns = text.find("resolvectl flush-caches");
  const size_t self = text.find("rm -f -- \"$0\"");
  // A piece that is not found gives npos, the largest size_t, so a lost browser, Flash or DNS step
  // breaks the chain too. A lost self-deletion shows in the last check of this test.
  EXPECT_TRUE(browser < flash && flash < dns && dns < self) << text;

  mode_t mode = 0;
  // The mode has to be read between writing and starting, because the script deletes itself and is
  // gone once the call returns.
  ASSERT_TRUE(RunCleanScript(script_, kBoth, cache_, home_, [&](const ProgramLaunch& launch) {
    struct stat info {};
    stat(launch.Argv[1].c_str(), &info);
    // The mask drops the file type and keeps the permission bits, so 0700 means access for the
    // owner alone.
    mode = info.st_mode & 07777;
    return RunAndWait(launch);
  }));
  EXPECT_EQ(mode, 0700u);
  EXPECT_FALSE(Exists(record_));
  EXPECT_FALSE(Exists(sol_));
  EXPECT_TRUE(Exists(cookies_));
  EXPECT_FALSE(Exists(script_));
}

TEST_F(CleanScriptRun, AScriptThatCannotBeWrittenIsNeverStarted) {
  bool started = false;
  // The folder "missing" does not exist, so writing fails. The starter only notes that it was
  // called, and the record still being there shows that nothing was cleaned.
  const Result<void> run =
      RunCleanScript(tree_.File("missing/aa.sh"), kBoth, cache_, home_, [&](const ProgramLaunch&) {
        started = true;
        return DetachedStart(1);
      });
  ASSERT_FALSE(run);
  EXPECT_THAT(run.Error().Reason, ::testing::StartsWith("script not written: "));
  EXPECT_FALSE(started);
  EXPECT_TRUE(Exists(record_));
}

}  // namespace
}  // namespace gamelogin
