/*
 * Checks how the login form is prepared before it appears. The first tests cover single rules:
 * layout values laid over the design, centring on a monitor, the choice of client folder and the
 * wording of log lines. The fixture then runs PrepareLoginStart as a whole, with real temporary
 * folders, a fake machine and recorders in place of the ad report and the desktop shortcut. Since
 * that call also changes the profile, the tests set up files and profile first, call Prepare once,
 * and then look at the result, the profile, the recorders and the log.
 */
#include "login/login_form_setup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/fake_machine_info.h"
#include "fakes/fake_resources.h"
#include "fakes/monitor_layouts.h"
#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"
#include "update/desktop_link.h"

namespace gamelogin {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(LoginFormSetupTest, LayoutRules) {
  struct Case {
    const char* name;
    // The ten values are the browser's x, y, width and height, then x and y of the version label,
    // the close button and the minimise button. Zero counts as not given, so a button with one
    // zero keeps its design place.
    LoginLayout values;
    LoginFormLayout expected;
  };
  const LoginFormLayout design = DesignLoginFormLayout();
  LoginFormLayout build = design;
  build.Browser = {456, 225, 656, 438};
  build.VersionVisible = false;
  build.Close = {1105, 180};
  build.Minimize = {1066, 180};
  LoginFormLayout moved = design;
  moved.Version = {10, 20};
  const Case cases[] = {
      {"this build's layout", {456, 225, 656, 438, -1, -1, 1105, 180, 1066, 180}, build},
      {"no values keep the design", {}, design},
      {"x without h keeps the browser", {456, 225, 656, 0}, design},
      {"a negative version place hides the label",
       {0, 0, 0, 0, 10, -1},
       [&] {
         LoginFormLayout l = design;
         // Only the visibility changes: the 10 given for x is not taken over when y is negative.
         l.VersionVisible = false;
         return l;
       }()},
      {"the version label moves with both values", {0, 0, 0, 0, 10, 20}, moved},
      {"a button needs both values", {0, 0, 0, 0, 0, 0, 1105, 0, 0, 180}, design},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a fresh copy of the design, because ApplyLoginLayout changes the
    // layout it is given.
    LoginFormLayout layout = design;
    ApplyLoginLayout(c.values, layout);
    EXPECT_EQ(layout, c.expected);
  }
}

// 190.5 and 124.5 would give the same results if the half were simply cut off. 201.5 going to 202
// and -209.5 going to -210 are the cases that tell rounding to even from that.
TEST(LoginFormSetupTest, CentredWithHalvesToEven) {
  EXPECT_EQ(CenteredOrigin(1600, 1219), 190);  // 190.5
  EXPECT_EQ(CenteredOrigin(1000, 751), 124);   // 124.5
  EXPECT_EQ(CenteredOrigin(1603, 1200), 202);  // 201.5
  EXPECT_EQ(CenteredOrigin(1920, 1220), 350);
  EXPECT_EQ(CenteredOrigin(800, 1219), -210);  // -209.5: a window larger than the screen
}

// The origin is centred in what the panels leave free. With a bottom panel of 48 the height is
// 952, and (952 - 751) / 2 = 100.5 gives 100. On the second monitor the width is 1232, so x is
// 1920 + 48 + 6 = 1974. Below the top bar 736 are left, where centring would give 24, so y is held
// at 32.
TEST(LoginFormSetupTest, CentredOnTheWorkAreaOfItsMonitor) {
  using testing::Monitor;
  const struct {
    const char* label;
    MonitorArea monitor;
    Rect expected;
  } cases[] = {
      {"bare screen", Monitor({0, 0, 1600, 1000}), {190, 124, 1219, 751}},
      {"bottom panel", Monitor({0, 0, 1600, 1000}, {.Bottom = 48}), {190, 100, 1219, 751}},
      // The skin is taller than the work area below the top bar: the bar stays uncovered
      // and the bottom edge hangs off the screen.
      {"top bar", Monitor({0, 0, 1366, 768}, {.Top = 32}), {74, 32, 1219, 751}},
      {"second monitor", Monitor({1920, 0, 1280, 1024}, {.Left = 48}), {1974, 136, 1219, 751}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CentreOnMonitor(c.monitor, 1219, 751), c.expected) << c.label;
  }
}

TEST(LoginFormSetupTest, ClientFolderAndShortcut) {
  testing::TempFolder program;
  const std::string scanned = "/home/p/ybzngame/zur/";
  EXPECT_FALSE(ClientFilesBeside(program.Path(), "ybupdatezur"));
  // The second argument says whether client files lie beside the program. Here there are none, so
  // the scanned folder is chosen and has to be created.
  ClientFolderChoice choice = DecideClientFolder(true, false, scanned, program.Path());
  EXPECT_EQ(choice.Folder, scanned);
  EXPECT_TRUE(choice.Create);
  EXPECT_TRUE(WantsDesktopLink(false, "http://login/"));
  EXPECT_FALSE(WantsDesktopLink(false, ""));

  // The file reshelper is enough to count as client files, though the name passed in is another
  // one. From here on the program's own folder wins over the scanned one and no shortcut is
  // wanted.
  program.Write("reshelper", "");
  ASSERT_TRUE(ClientFilesBeside(program.Path(), "ybupdatezur"));
  choice = DecideClientFolder(true, true, scanned, program.Path());
  EXPECT_EQ(choice.Folder, program.Path());
  EXPECT_FALSE(choice.Create);
  EXPECT_FALSE(WantsDesktopLink(true, "http://login/"));

  // With the first argument off the program's folder is used even without client files beside it.
  EXPECT_EQ(DecideClientFolder(false, false, scanned, program.Path()).Folder, program.Path());
}

TEST(LoginFormSetupTest, CreationLogLines) {
  EXPECT_EQ(AppParamLine("/home/p/ybzngame/zur/", "0A1B"),
            "app param:(/home/p/ybzngame/zur/):(0A1B)");
  EXPECT_EQ(BackWebWindowSizeLine({456, 225, 656, 438}), "back web window size:456,225,656,438");
}

// The start-up steps on a made-up machine with one drive below a test folder, a program
// folder of its own, and recorders for the ad report and the desktop shortcut.
class PrepareLoginStartTest : public ::testing::Test {
 protected:
  PrepareLoginStartTest() {
    std::filesystem::create_directories(drive_);
    std::filesystem::create_directories(program_folder_);
    machine_.roots = {{drive_, 2048ull * 1024 * 1024}};
    AdapterRecord adapter;
    adapter.Name = "eth0";
    // The zero byte and the lower-case hex digits show the text form: two upper-case digits a byte
    // without separators, 001A2B3C4D5E.
    adapter.Address = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    machine_.adapters = {adapter};
    profile_.AgentId = "4417";
    profile_.LauncherTitle = "Qelmara";
    profile_.AirClientExe = "ybupdatezur";
    profile_.LoginUrl = "http://login/pm.php?mac={@mac}";
    profile_.AirLoginUrl = "http://login/air.php";
    profile_.AdUrl = "http://login/ad.php?m={@mac}";
    profile_.MakerFolderMode = true;
  }

  LoginStart Prepare() {
    const LoginStartInputs inputs{
        machine_,
        debug_,
        resources_,
        program_folder_ + "quorixlogin",
        [this](const std::string& address) { ad_reports_.push_back(address); },
        [this](const std::string& program, const std::string& arguments,
               const std::string& link_name, const std::string& description) {
          // The four parts are joined so that one string comparison covers them; empty arguments
          // show as two bars in a row. The attempt is recorded before the throw, so a failing
          // shortcut is recorded too.
          links_.push_back(program + "|" + arguments + "|" + link_name + "|" + description);
          if (link_fails_) {
            throw DesktopLinkError("no room on the desktop");
          }
        },
    };
    return PrepareLoginStart(profile_, inputs);
  }

  std::vector<std::string> Logged() const { return testing::LoggedTexts(folder_.File("log.txt")); }

  // The folder has to stay the first member: the log file and the paths below are built from it,
  // and members are destroyed in reverse order, so it outlives the log file set inside it.
  testing::TempFolder folder_;
  testing::ScopedLogFile log_{folder_.File("log.txt")};
  const std::string drive_ = folder_.File("drive");
  const std::string client_folder_ = drive_ + "/ybzngame/zur/";
  const std::string program_folder_ = folder_.File("program/");
  testing::FakeMachineInfo machine_;
  testing::RecordingDebugChannel debug_;
  // The built-in configuration holds just a browser place, which the first test expects back as 1,
  // 2, 3, 4.
  testing::FakeResources resources_{{"memconfig", "[iesetup]\nx=1\ny=2\nw=3\nh=4\n"}};
  LauncherProfile profile_;
  std::vector<std::string> ad_reports_;
  std::vector<std::string> links_;
  bool link_fails_ = false;
};

TEST_F(PrepareLoginStartTest, RunsTheStepsInTheirOrderOnTheClientFolderItFinds) {
  std::filesystem::create_directories(client_folder_);
  machine_.folders = {client_folder_};
  // The name starts with the profile's AgentId. The pm address in it replaces the profile's
  // LoginUrl and gets its {@mac} filled in like the built-in one, while the ad address stays as it
  // was.
  folder_.Write("drive/ybzngame/zur/4417_pm_config.ini",
                "[setup]\r\npm=http://other/pm.php?mac={@mac}\r\n");

  const LoginStart start = Prepare();

  EXPECT_EQ(start.ClientFolder, client_folder_);
  EXPECT_EQ(start.MacText, "001A2B3C4D5E");
  EXPECT_EQ(start.Layout.Browser, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(start.DesktopLinkError, std::nullopt);
  EXPECT_EQ(profile_.LoginUrl, "http://other/pm.php?mac=001A2B3C4D5E");
  EXPECT_THAT(ad_reports_, ElementsAre("http://login/ad.php?m=001A2B3C4D5E"));
  EXPECT_THAT(links_, ElementsAre(program_folder_ + "quorixlogin||Qelmara.lnk|Qelmara"));
  // The exact list fixes the order of the steps: folder, hardware address, configuration, layout.
  EXPECT_THAT(Logged(), ElementsAre("check has dir:(" + client_folder_ + ")",
                                    "app param:(" + client_folder_ + "):(001A2B3C4D5E)",
                                    "config ini:[iesetup]\nx=1\ny=2\nw=3\nh=4\n",
                                    "back web window size:1,2,3,4"));
}

TEST_F(PrepareLoginStartTest, AFailedStepIsDroppedAndTheStartGoesOn) {
  machine_.adapters_fail = true;
  link_fails_ = true;

  const LoginStart start = Prepare();

  EXPECT_EQ(start.ClientFolder, client_folder_);
  EXPECT_TRUE(std::filesystem::is_directory(client_folder_)) << "a new client folder is made";
  // Without adapters the address text is empty, so {@mac} is replaced by nothing and LoginUrl ends
  // in "mac=".
  EXPECT_EQ(start.MacText, "");
  EXPECT_THAT(debug_.lines, ElementsAre("adapter addresses: adapter list unavailable"));
  EXPECT_THAT(Logged(), Contains("adapter addresses failed: adapter list unavailable"));
  EXPECT_EQ(start.DesktopLinkError, "no room on the desktop");
  // The shortcut comes last, so its failure is the final log line, and the error is also handed
  // back to the caller.
  EXPECT_EQ(Logged().back(), "createDesktopLink: no room on the desktop");
  EXPECT_EQ(profile_.LoginUrl, "http://login/pm.php?mac=") << "the configuration still applies";
}

TEST_F(PrepareLoginStartTest, AnAirClientBesideTheProgramKeepsItsFolderAndGetsItsMovie) {
  // The file has the name in AirClientExe, which marks the program's folder as an installed
  // client.
  folder_.Write("program/ybupdatezur", "");
  profile_.ClientKind = kAirEditionClientKind;
  // These resources replace the default ones, so there is no memconfig and the layout stays at the
  // design. The movie must end up as update.swf in the client folder.
  resources_ = testing::FakeResources{{"resupdater", "movie bytes"}};

  const LoginStart start = Prepare();

  EXPECT_EQ(start.ClientFolder, program_folder_);
  EXPECT_FALSE(std::filesystem::exists(client_folder_));
  EXPECT_THAT(links_, IsEmpty()) << "an installed client has its own shortcut";
  EXPECT_EQ(testing::ReadFile(program_folder_ + "update.swf"), "movie bytes");
  // This kind of client takes its login address from AirLoginUrl.
  EXPECT_EQ(profile_.LoginUrl, "http://login/air.php");
  EXPECT_EQ(start.Layout, DesignLoginFormLayout()) << "no built-in layout";
}

}  // namespace
}  // namespace gamelogin
