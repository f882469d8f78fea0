#include "login/server_info_request.h"

#include <pugixml.hpp>

#include <charconv>

#include "log/write_log.h"
#include "util/text.h"

namespace gamelogin {
namespace {

// Empty or nothing but blanks and control characters, which a trim would remove.
bool IsBlank(std::string_view text) {
  for (const char c : text) {
    // Without the cast, where char is signed, a UTF-8 byte such as 0xE4 would be negative and pass
    // for a blank.
    if (static_cast<unsigned char>(c) > ' ') {
      return false;
    }
  }
  return true;
}

std::string_view TrimmedSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) {
    return {};
  }
  // For " 12" and a line feed, first is 1 and the last kept position is 2, so 2 - 1 + 1 = 2
  // characters remain.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// A whole decimal number with an optional sign; none for anything else.
std::optional<long long> DecimalNumber(std::string_view text) {
  text = TrimmedSpace(text);
  // std::from_chars takes a minus sign but no plus, so a leading plus is removed first.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing characters: "12a" stops after two of three characters and gives
  // none. A number too large for long long sets the error.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// The answer as a small document; one that is too large ends the request with a log line.
std::string Body(HttpClient& client, const std::string& address, std::string_view request) {
  try {
    return ReadDocument(client, address);
  } catch (const HttpAnswerTooLarge& e) {
    // Logged here because the callers' handlers drop the exception's text; rethrowing still makes
    // the request fail.
    Log(FormatS("%s refused:%s:%s", {request, e.what(), address}));
    throw;
  }
}

}  // namespace

std::string ServerInfoTemplate(std::string_view version_page_address,
                               std::string_view profile_address) {
  return std::string(IsBlank(version_page_address) ? profile_address : version_page_address);
}

std::string ServerInfoAddress(std::string_view address_template, std::string_view zone_id) {
  return FormatS(address_template, {zone_id});
}

std::optional<std::string> AcceptedServerName(std::string_view answer, std::string_view zone_id) {
  pugi::xml_document document;
  // The answer is UTF-8 whatever its headers say; parse_default never loads external
  // entities.
  if (!document.load_buffer(answer.data(), answer.size(), pugi::parse_default,
                            pugi::encoding_utf8)) {
    return std::nullopt;
  }
  const pugi::xml_node root = document.document_element();
  if (!root) {
    return std::nullopt;
  }
  const auto named = [](const char* name) {
    return [name](const pugi::xml_node& node) {
      return node.type() == pugi::node_element && std::string_view(node.name()) == name;
    };
  };
  // find_node walks the descendants depth first, parents before children, without the root.
  const pugi::xml_node code = root.find_node(named("code"));
  if (!code) {
    return std::nullopt;
  }
  const std::optional<long long> value = DecimalNumber(code.child_value());
  if (!value) {
    return std::nullopt;
  }
  const long long zone = DecimalNumber(zone_id).value_or(-1);
  if (*value != 1 && *value != zone) {
    return std::nullopt;
  }
  const pugi::xml_node server_name = root.find_node(named("server_name"));
  if (!server_name || std::string_view(server_name.child_value()).empty()) {
    return std::nullopt;
  }
  return std::string(server_name.child_value());
}

std::optional<std::string> FetchServerName(HttpClient& client, std::string_view address_template,
                                           std::string_view zone_id) {
  if (IsBlank(address_template)) {
    return std::nullopt;
  }
  try {
    return AcceptedServerName(
        Body(client, ServerInfoAddress(address_template, zone_id), "server info"), zone_id);
  } catch (const std::exception&) {
    // The title simply keeps the zone; nobody is told about a failed lookup.
    return std::nullopt;
  }
}

void StartServerInfoRequest(RequestThreads& threads, std::string address_template,
                            std::string zone_id, std::function<void(const std::string&)> on_name,
                            std::function<void()> on_end) {
  threads.Start("server info request",
                [address_template = std::move(address_template), zone_id = std::move(zone_id),
                 on_name = std::move(on_name), on_end = std::move(on_end)](HttpClient& client) {
                  // Reported however the request ends, a throwing handler included.
                  struct EndReport {
                    const std::function<void()>& report;
                    ~EndReport() { report(); }
                  } end{on_end};
                  if (const auto name = FetchServerName(client, address_template, zone_id)) {
                    on_name(*name);
                  }
                });
}

std::string SendAdReport(HttpClient& client, const std::string& address) {
  // Built before the blank check so that every outcome returns a line; an empty address gives
  // "sendad::".
  const std::string prefix = "sendad:" + address + ":";
  if (IsBlank(address)) {
    return prefix;
  }
  try {
    return prefix + Body(client, address, "ad report");
  } catch (const std::exception&) {
    // For an answer that was too large, Body has already logged the refusal, so the log holds that
    // line as well as this one.
    return prefix;
  }
}

void StartAdReport(RequestThreads& threads, std::string address) {
  threads.Start("ad report", [address = std::move(address)](HttpClient& client) {
    Log(SendAdReport(client, address));
  });
}

}  // namespace gamelogin
