/*
 * Checks the two halves of the flash version check. The first half judges each address the probe
 * browser wants to visit: it lets the page load, or cancels and hands back a prompt with the
 * version found and an address to download from. The second half runs such a prompt against a host
 * that shows the box and opens the browser. The tests drive each half separately, the second with
 * a scripted host that keeps a journal.
 */
#include "login/flash_probe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fakes/road_profile.h"

namespace gamelogin {
namespace {

using ::testing::ElementsAre;

const std::string kPromptStart =
    "您安装的flash版本过低,点击确定下载新版flash安装文件,点击取消可以继续游戏,但是游戏中无法使用"
    "右键!!您当前flash版本为:";

struct ProbeCase {
  const char* name;
  std::string url;
  bool redirect;
  bool cancel;
  std::string prompt_end;    // after kPromptStart; unused when not cancelled
  std::string download_url;  // opened on OK
};

// An empty address, a redirect hop and an address that contains the check page's name load; the
// rest are cancelled as reports. The prompt ends with fls_v and then fls_rv in brackets, with %20
// turned into blanks. A missing value stays empty, so a report with neither ends in "()".
TEST(FlashProbeTest, NavigationsOfTheProbeBrowser) {
  const std::string setup = "http://res.test/ravnwd/flashplayer_setup.exe?";
  const std::string report = setup + "fls_v=11.2.202&fls_rv=WIN%2011,2,202,235&fls_has=1";
  const std::vector<ProbeCase> cases = {
      {"the check page loads", "http://res.test/ravnwd/checkflashver.html?agent=4417", false, false,
       "", ""},
      {"the page name anywhere loads", setup + "back=checkflashver.html", false, false, "", ""},
      {"an empty address loads", "", false, false, "", ""},
      // The resource host sends the check page elsewhere (a CDN, another path).
      {"a redirect hop is no report", "http://cdn.test/fcheck/page.html?agent=4417", true, false,
       "", ""},
      {"a report is the verdict", report, false, true, "11.2.202(WIN 11,2,202,235)", report},
      {"%20 in any case", setup + "fls_v=1&fls_rv=a%20b%20c", false, true, "1(a b c)",
       setup + "fls_v=1&fls_rv=a%20b%20c"},
      {"a report without values", setup + "x=1", false, true, "()", setup + "x=1"},
      {"a local file is never opened", "file:///etc/passwd?fls_v=9", false, true, "9()", ""},
      {"nor another scheme", "javascript:alert(1)", false, true, "()", ""},
  };
  const LauncherProfile profile = testing::RoadProfile();
  const LauncherTexts texts = testing::RoadTexts();
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FlashProbeDecision d =
        OnCheckFlashNavigationRequested({c.url, c.redirect}, profile, texts);
    // The address is logged for pages that load as well as for cancelled ones.
    EXPECT_EQ(d.LogLine, "checkflashver url:" + c.url);
    EXPECT_EQ(d.Cancel, c.cancel);
    // A prompt exists exactly when the navigation is cancelled. The test has to stop here on a
    // mismatch, because the lines below dereference it.
    ASSERT_EQ(d.Prompt.has_value(), c.cancel);
    if (c.cancel) {
      EXPECT_TRUE(d.Prompt->ShowBox);
      EXPECT_EQ(d.Prompt->Text, kPromptStart + c.prompt_end);
      EXPECT_EQ(d.Prompt->Caption, "提示");
      // The download address is the whole requested address, with its query and its %20 unchanged.
      // It is empty for the file and javascript addresses.
      EXPECT_EQ(d.Prompt->DownloadUrl, c.download_url);
    }
  }
}

TEST(FlashProbeTest, ProbeAddressCarriesTheAgent) {
  EXPECT_EQ(FlashCheckAddress(testing::RoadProfile()),
            "http://res.test/ravnwd/checkflashver.html?agent=4417");
}

// Journal entries are worded by the state of the showing flag at the time of the call, so
// comparing the journal also checks when the flag is raised and lowered.
class ScriptedPromptHost : public FlashPromptHost {
 public:
  void SetMessageBoxShowing(bool value) override { showing = value; }
  void BringLoginToFront() override { journal.push_back(showing ? "front under box" : "front"); }
  bool AskOkCancel(const std::string& text, const std::string&) override {
    journal.push_back(showing ? "ask while showing" : "ask");
    // The journal entry comes before the throw, so a failed question still counts as asked.
    if (fail) {
      throw std::runtime_error("no display");
    }
    last_text = text;
    return answer_ok;
  }
  void OpenInDefaultBrowser(const std::string& url) override { journal.push_back("open " + url); }

  bool showing = false;
  bool answer_ok = false;
  bool fail = false;
  std::string last_text;
  std::vector<std::string> journal;
};

TEST(FlashProbeTest, PromptSequenceForEachAnswer) {
  FlashPrompt prompt{true, "text", "提示", "http://res.test/setup.exe"};
  ScriptedPromptHost ok;
  ok.answer_ok = true;
  RunFlashPrompt(prompt, ok);
  EXPECT_THAT(ok.journal, ElementsAre("front under box", "ask while showing",
                                      "open http://res.test/setup.exe", "front"));

  ScriptedPromptHost cancel;
  RunFlashPrompt(prompt, cancel);
  EXPECT_THAT(cancel.journal, ElementsAre("front under box", "ask while showing", "front"));

  // A box that cannot be shown ends like Cancel: nothing is opened, the exception stays inside
  // RunFlashPrompt, and the flag is lowered before the login window comes forward.
  ScriptedPromptHost failing;
  failing.fail = true;
  RunFlashPrompt(prompt, failing);
  EXPECT_THAT(failing.journal, ElementsAre("front under box", "ask while showing", "front"));
  EXPECT_FALSE(failing.showing);

  prompt.ShowBox = false;
  ScriptedPromptHost no_box;
  RunFlashPrompt(prompt, no_box);
  EXPECT_THAT(no_box.journal, ElementsAre("front"));
}

// Without a text there is nothing to ask, yet the report must still not load. The prompt is handed
// back with ShowBox off, which in the test above just brings the login window forward.
TEST(FlashProbeTest, EmptyPromptTextStillCancelsWithoutABox) {
  LauncherTexts texts = testing::RoadTexts();
  texts.TxtFlashTooOld.clear();
  const FlashProbeDecision d =
      OnCheckFlashNavigationRequested({"http://res.test/x?fls_v=1"}, testing::RoadProfile(), texts);
  EXPECT_TRUE(d.Cancel);
  ASSERT_TRUE(d.Prompt);
  EXPECT_FALSE(d.Prompt->ShowBox);
}

}  // namespace
}  // namespace gamelogin
