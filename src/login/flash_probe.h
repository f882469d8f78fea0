// The Flash version probe: a hidden browser of the login window loads the operator's check
// page, and any navigation that leaves the check page (other than a server's redirect) is
// the page's verdict that the player is too old. The launcher cancels it and asks whether to fetch
// the new player.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "browser/page_events.h"
#include "startup/launcher_profile.h"

namespace gamelogin {

// The address the probe browser is sent to: FlashCheckUrl + "?agent=" + AgentId.
std::string FlashCheckAddress(const LauncherProfile& profile);

struct FlashPrompt {
  // An empty prompt text suppresses the box; the rest of the sequence still runs.
  bool ShowBox = false;
  // The box's text and caption.
  std::string Text;
  std::string Caption;
  // The intercepted address, opened in the default browser on OK; empty when it is not an
  // http or https address (then OK opens nothing).
  std::string DownloadUrl;
};

struct FlashProbeDecision {
  bool Cancel = false;
  // Run this prompt (RunFlashPrompt) once the navigation has been cancelled.
  std::optional<FlashPrompt> Prompt;
  std::string LogLine;
};

// A navigation of the probe browser. The check page and its frames (an address holding
// FlashCheckPage anywhere) load; so does a server's redirect hop, such as a resource host
// sending the check page to another host or path: it is no report. Every other address is
// cancelled and turned into the prompt, filled with the report's "fls_v" and "fls_rv" (with
// "%20" read as a blank). Every navigation is logged.
FlashProbeDecision OnCheckFlashNavigationRequested(const NavigationRequest& request,
                                                   const LauncherProfile& profile,
                                                   const LauncherTexts& texts);

// What the prompt sequence needs from the windows.
class FlashPromptHost {
 public:
  virtual ~FlashPromptHost() = default;
  // True while the prompt is on screen; BringLoginToFront then leaves the foreground and
  // the topmost band alone so that the prompt stays above the launcher.
  virtual void SetMessageBoxShowing(bool showing) = 0;
  virtual void BringLoginToFront() = 0;
  // A modal OK/Cancel question box with Cancel as the default; true for OK.
  virtual bool AskOkCancel(const std::string& text, const std::string& caption) = 0;
  virtual void OpenInDefaultBrowser(const std::string& url) = 0;
};

// The prompt's sequence: the message-box mode set; with a box: the launcher raised under it,
// the question, the download opened on OK; then the mode cleared and the launcher
// brought to front again, also when the question failed.
void RunFlashPrompt(const FlashPrompt& prompt, FlashPromptHost& host);

}  // namespace gamelogin
