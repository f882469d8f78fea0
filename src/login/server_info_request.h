// The two short requests of the login window: the server-info request (TGetServerInfo)
// that turns a zone id into the server's display name for the game window's title, and the
// ad report (TSendAdInfo) that announces the launcher's channel once per run.
//
// Each runs on a thread of its own (RequestThreads) with copies of its inputs taken when it
// starts, uses a fresh HTTP client, never shows anything, and ends by itself or when the
// owner of its thread ends it. An answer is a small document: one that passes
// kMaxDocumentBytes fails, with a log line of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "login/request_threads.h"
#include "platform/http_client.h"

namespace gamelogin {

// The address template: the version page's server-info address when it is not blank,
// otherwise the profile's ServerQueryUrl. One "%s" takes the zone id.
std::string ServerInfoTemplate(std::string_view version_page_address,
                               std::string_view profile_address);

// The template with the zone id in its "%s".
std::string ServerInfoAddress(std::string_view address_template, std::string_view zone_id);

// The server name of an answer: the first "code" element below the document element must
// read 1 or the zone id as a number (-1 when the zone id is none), the first "server_name"
// element below it must be non-empty. None for anything else, malformed XML included.
std::optional<std::string> AcceptedServerName(std::string_view answer, std::string_view zone_id);

// TGetServerInfo's work, on the calling thread: none without a template, on any network or
// HTTP error, and for an answer that is not accepted. Only an answer too large is logged.
std::optional<std::string> FetchServerName(HttpClient& client, std::string_view address_template,
                                           std::string_view zone_id);

// Starts TGetServerInfo on its own thread; `on_name` is called on that thread with an
// accepted name (the caller queues the title change to the user-interface thread), then
// `on_end` once the request is over, whatever its outcome.
void StartServerInfoRequest(RequestThreads& threads, std::string address_template,
                            std::string zone_id, std::function<void(const std::string&)> on_name,
                            std::function<void()> on_end);

// TSendAdInfo's work, on the calling thread: the request (none for a blank address) and
// its log line "sendad:" + address + ":" + answer, the answer empty on failure.
std::string SendAdReport(HttpClient& client, const std::string& address);

// Starts TSendAdInfo on its own thread; it writes its log line and ends.
void StartAdReport(RequestThreads& threads, std::string address);

}  // namespace gamelogin
