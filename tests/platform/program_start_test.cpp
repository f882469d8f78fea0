#include "platform/program_start.h"

#include <glib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace gamelogin {
namespace {

using ::testing::HasSubstr;

TEST(StartProgramTest, StartsAProgramAndSaysWhyOneCannotStart) {
  // The name has no slash, so it has to be found through the search path.
  EXPECT_TRUE(StartProgram({{"true"}, "/", false}));

  struct Case {
    ProgramLaunch launch;
    std::string reason;
  };
  // The reasons of the two failed starts end at the colon, because the text after it is left open.
  const std::vector<Case> cases = {
      {{{}, "", false}, "no program to start"},
      {{{"/nonexistent/reshelper"}, "", false}, "cannot start /nonexistent/reshelper: "},
      {{{"true"}, "/nonexistent-folder", false}, "cannot start true: "},
  };
  for (const Case& c : cases) {
    const Result<void> started = StartProgram(c.launch);
    ASSERT_FALSE(started) << c.reason;
    EXPECT_THAT(started.Error().Reason, HasSubstr(c.reason));
  }
}

TEST(StartWatchedProgramTest, ReportsTheEndOnTheMainLoopAndReapsTheChild) {
  bool ended = false;
  ASSERT_TRUE(StartWatchedProgram({{"true"}, "/", false}, [&ended] { ended = true; }));
  EXPECT_FALSE(ended) << "only the main loop reports the end";
  while (!ended) {
    g_main_context_iteration(nullptr, TRUE);
  }
  // A start that fails reports nothing: the caller knows at once.
  EXPECT_FALSE(StartWatchedProgram({{"/nonexistent/reshelper"}, "", false}, [] { FAIL(); }));
}

TEST(RunProgramTest, WaitsForTheEndWithTheOutputInTheFile) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "run_program";
  std::filesystem::create_directories(folder);
  const std::string output = (folder / "out.txt").string();
  std::ofstream(output) << "an older, longer content";

  ASSERT_TRUE(RunProgram({{"printf", "%s|", "a b", "*"}, "", false}, output));
  std::stringstream written;
  written << std::ifstream(output).rdbuf();
  EXPECT_EQ(written.str(), "a b|*|") << "every argument as it is, and the file emptied first";

  struct Case {
    ProgramLaunch launch;
    std::string output;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{{"false"}, "", false}, output, "false: "},
      {{{"/nonexistent/pngtopam"}, "", false}, output, "cannot start /nonexistent/pngtopam: "},
      {{{"true"}, "", false}, (folder / "no-such-folder" / "out").string(), "cannot write "},
      {{{}, "", false}, output, "no program to start"},
  };
  for (const Case& c : cases) {
    const Result<void> ran = RunProgram(c.launch, c.output);
    ASSERT_FALSE(ran) << c.reason;
    EXPECT_THAT(ran.Error().Reason, HasSubstr(c.reason));
  }
}

TEST(OpenWithDefaultHandlerTest, RefusesSchemesThatCouldRunSomething) {
  // A bare path such as /etc/hosts is refused too: a local file needs a file address.
  for (const std::string uri : {"javascript:alert(1)", "ftp://host/x", "/etc/hosts",
                                "steam://run/1", "x-scheme-handler://open"}) {
    const Result<void> opened = OpenWithDefaultHandler(uri);
    ASSERT_FALSE(opened) << uri;
    EXPECT_EQ(opened.Error().Reason, "not an http, https or file address: " + uri);
  }
}

}  // namespace
}  // namespace gamelogin
