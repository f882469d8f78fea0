#include "login/login_form_setup.h"

#include <gtest/gtest.h>

#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

TEST(LoginFormSetupTest, LayoutRules) {
  struct Case {
    const char* name;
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
         l.VersionVisible = false;
         return l;
       }()},
      {"the version label moves with both values", {0, 0, 0, 0, 10, 20}, moved},
      {"a button needs both values", {0, 0, 0, 0, 0, 0, 1105, 0, 0, 180}, design},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoginFormLayout layout = design;
    ApplyLoginLayout(c.values, layout);
    EXPECT_EQ(layout, c.expected);
  }
}

TEST(LoginFormSetupTest, CentredWithHalvesToEven) {
  EXPECT_EQ(CenteredOrigin(1600, 1219), 190);  // 190.5
  EXPECT_EQ(CenteredOrigin(1000, 751), 124);   // 124.5
  EXPECT_EQ(CenteredOrigin(1603, 1200), 202);  // 201.5
  EXPECT_EQ(CenteredOrigin(1920, 1220), 350);
  EXPECT_EQ(CenteredOrigin(800, 1219), -210);  // -209.5: a window larger than the screen
}

TEST(LoginFormSetupTest, ClientFolderAndShortcut) {
  testing::TempFolder program;
  const std::string scanned = "/home/p/ybzngame/zur/";
  EXPECT_FALSE(ClientFilesBeside(program.Path(), "ybupdatezur"));
  ClientFolderChoice choice = DecideClientFolder(true, false, scanned, program.Path());
  EXPECT_EQ(choice.Folder, scanned);
  EXPECT_TRUE(choice.Create);
  EXPECT_TRUE(WantsDesktopLink(false, "http://login/"));
  EXPECT_FALSE(WantsDesktopLink(false, ""));

  program.Write("reshelper", "");
  ASSERT_TRUE(ClientFilesBeside(program.Path(), "ybupdatezur"));
  choice = DecideClientFolder(true, true, scanned, program.Path());
  EXPECT_EQ(choice.Folder, program.Path());
  EXPECT_FALSE(choice.Create);
  EXPECT_FALSE(WantsDesktopLink(true, "http://login/"));

  EXPECT_EQ(DecideClientFolder(false, false, scanned, program.Path()).Folder, program.Path());
}

TEST(LoginFormSetupTest, CreationLogLines) {
  EXPECT_EQ(AppParamLine("/home/p/ybzngame/zur/", "0A1B"),
            "app param:(/home/p/ybzngame/zur/):(0A1B)");
  EXPECT_EQ(BackWebWindowSizeLine({456, 225, 656, 438}), "back web window size:456,225,656,438");
}

}  // namespace
}  // namespace gamelogin
