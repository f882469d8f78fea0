// What a browser reports about its page, as plain values: the requests a page makes (to go
// to another address, to open a window), the steps of a load of the page, and its failures.
// The browser contract (web_browser.h) hands them to the windows' handlers; the login and game
// rules take them as they are.
#pragma once

#include <string>

namespace gamelogin {

// A handler's answer to a request of the page.
enum class PolicyDecision {
  Use,     // let it happen
  Ignore,  // drop it; the page stays as it is
};

// The page, or one of its frames, wants to go to another address: a link, a form, a script,
// a reload, each hop of a server's redirect, or the launcher's own Navigate. The engine does
// not tell at that moment whether the top document or a frame is about to change, so the
// rules treat both alike.
struct NavigationRequest {
  std::string Url;
  // A server's redirect hop of a navigation that was already let through.
  bool Redirect = false;
};

// The page asks for a new window (a link with a target, window.open).
struct PopupRequest {
  std::string Url;
  // A click or key of the player in the page asked for it, not the page's script alone.
  bool UserGesture = false;
};

// The steps of one load of the top document, in the engine's order.
enum class LoadStage {
  Started,     // the request is on its way
  Redirected,  // the server sent it on to another address
  Committed,   // the answer is arriving; the previous document is gone
  Finished,    // over, also after a failure or a stop
};

struct LoadChange {
  LoadStage Stage = LoadStage::Started;
  // The view's address at this step.
  std::string Url;
  // The load brings the engine's own error page for an address that failed (ErrorPageShown
  // reports which one).
  bool ErrorPage = false;
  // Finished only: the load failed or was stopped, so no new document came.
  bool Failed = false;

  // The load brought a document of the site.
  bool DocumentLoaded() const { return Stage == LoadStage::Finished && !Failed && !ErrorPage; }
};

// A page or frame answered with an HTTP error status, or the top document could not be
// fetched at all.
struct LoadError {
  std::string Url;
  // 400 and above; 0 when no answer came.
  int HttpStatus = 0;
  // Without an answer: the engine's error code (a refused connection, an unknown host, ...).
  int NetworkError = 0;
};

// Why a page's web process ended without the launcher asking for it; the numbers are the
// ones the log shows.
enum class WebProcessEnd {
  Crashed = 0,
  ExceededMemoryLimit = 1,
};

}  // namespace gamelogin
