#include "login/flash_probe.h"

#include "browser/web_browser.h"
#include "startup/param_helpers.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// "%20" in any letter case (the digits have none) becomes one blank.
std::string BlanksFromPercent20(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.substr(i, 3) == "%20") {
      out += ' ';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string FlashCheckAddress(const LauncherProfile& profile) {
  return profile.FlashCheckUrl + "?agent=" + profile.AgentId;
}

FlashProbeDecision OnCheckFlashNavigationRequested(const NavigationRequest& request,
                                                   const LauncherProfile& profile,
                                                   const LauncherTexts& texts) {
  const std::string& url = request.Url;
  FlashProbeDecision decision;
  decision.LogLine = "checkflashver url:" + url;
  if (url.empty() || request.Redirect || Contains(url, profile.FlashCheckPage)) {
    return decision;
  }
  decision.Cancel = true;
  const std::string version = GetUrlParam(url, "fls_v");
  const std::string reported = BlanksFromPercent20(GetUrlParam(url, "fls_rv"));
  FlashPrompt prompt;
  prompt.ShowBox = !texts.TxtFlashTooOld.empty();
  prompt.Text = FormatS(texts.TxtFlashTooOld, {version, reported});
  prompt.Caption = texts.TxtFlashCaption;
  // Only a web address goes to the default browser: the page decides the address, and it
  // must not make the desktop open a local file or another scheme's handler.
  if (OpensOutside(url)) {
    prompt.DownloadUrl = url;
  }
  decision.Prompt = std::move(prompt);
  return decision;
}

void RunFlashPrompt(const FlashPrompt& prompt, FlashPromptHost& host) {
  host.SetMessageBoxShowing(true);
  try {
    if (prompt.ShowBox) {
      host.BringLoginToFront();
      if (host.AskOkCancel(prompt.Text, prompt.Caption) && !prompt.DownloadUrl.empty()) {
        host.OpenInDefaultBrowser(prompt.DownloadUrl);
      }
    }
  } catch (...) {
    // Whatever went wrong with the box, the launcher must not stay in its message-box mode.
  }
  host.SetMessageBoxShowing(false);
  host.BringLoginToFront();
}

}  // namespace gamelogin
