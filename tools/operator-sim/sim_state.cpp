#include "sim_state.h"

#include <charconv>
#include <chrono>

namespace operator_sim {
namespace {

// The log is kept for test assertions; a long demo session must not grow it without end.
constexpr size_t kMaxLogLines = 100000;

// The whole text must be the number: from_chars takes no leading blank or "+", "12x" fails because
// ptr stops at the "x", and a number too large for int comes back as an error.
bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseBool(const std::string& text, bool& value) {
  if (text.empty() || text == "1" || text == "true" || text == "on") {
    value = true;
    return true;
  }
  if (text == "0" || text == "false" || text == "off") {
    value = false;
    return true;
  }
  return false;
}

// Splits "PATH=REST" at the last "=", so that a path may not hold one but the rest never does.
bool SplitRule(const std::string& value, std::string& path, std::string& rest) {
  // "/a.php=500:2" gives "/a.php" and "500:2"; "/a=b=3" gives "/a=b" and "3". Without an "=" the
  // whole value is the path.
  const auto eq = value.rfind('=');
  if (eq == std::string::npos) {
    path = value;
    rest.clear();
  } else {
    path = value.substr(0, eq);
    rest = value.substr(eq + 1);
  }
  return !path.empty() && (path[0] == '/' || path == "*");
}

// "COUNT" or empty (every request).
bool ParseCount(const std::string& text, int& count) {
  if (text.empty()) {
    count = -1;
    return true;
  }
  return ParseInt(text, count) && count >= 0;
}

std::string ParseFault(FaultRule::Kind kind, const std::string& value, FaultRule& rule) {
  std::string rest;
  rule.kind = kind;
  if (!SplitRule(value, rule.path, rest)) {
    return "expected a path starting with / (or *)";
  }
  switch (kind) {
    case FaultRule::Kind::Fail: {
      const auto colon = rest.find(':');
      const std::string status = rest.substr(0, colon);
      // Without a colon the count is empty, which ParseCount turns into -1 for every request;
      // "500:2" hits two requests.
      const std::string count = colon == std::string::npos ? "" : rest.substr(colon + 1);
      if (!ParseInt(status, rule.status) || rule.status < 100 || rule.status > 599) {
        return "expected PATH=STATUS[:COUNT] with a status from 100 to 599";
      }
      if (!ParseCount(count, rule.remaining)) {
        return "expected a count of 0 or more";
      }
      return "";
    }
    case FaultRule::Kind::Drop:
    case FaultRule::Kind::Stall:
      return ParseCount(rest, rule.remaining) ? "" : "expected PATH[=COUNT]";
    case FaultRule::Kind::Delay:
      // A delay takes no count: remaining keeps its default of -1, so the rule stays until the
      // faults are cleared.
      if (!ParseInt(rest, rule.delay_ms) || rule.delay_ms < 0) {
        return "expected PATH=MILLISECONDS";
      }
      return "";
  }
  return "unknown fault";
}

bool PathMatches(const std::string& pattern, const std::string& path) {
  if (pattern == "*") {
    return true;
  }
  if (!pattern.empty() && pattern.back() == '*') {
    return path.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  }
  return pattern == path;
}

}  // namespace

std::string Settings::HostPort(int port) const {
  // An IPv6 address needs brackets, since its colons would run into the port: "::1" with port
  // 18418 becomes "[::1]:18418".
  const bool ipv6 = bind.find(':') != std::string::npos;
  return (ipv6 ? "[" + bind + "]" : bind) + ":" + std::to_string(port);
}

std::string Settings::LoginOrigin() const {
  return "http://" + HostPort(login_port);
}

std::string Settings::ResourceOrigin() const {
  return "http://" + HostPort(resource_port);
}

std::string Settings::ServerInfoTemplate() const {
  return server_info_url ? *server_info_url : LoginOrigin() + "/ravn/api/serverinfo.php?zoneid=%s";
}

// Returns a pointer into this object's own zones, valid only while the Settings lives and its list
// is unchanged, so keep a snapshot in a variable before calling this. With a duplicate id the
// first zone wins; an unknown id gives null.
const Zone* Settings::FindZone(const std::string& id) const {
  for (const auto& zone : zones) {
    if (zone.id == id) {
      return &zone;
    }
  }
  return nullptr;
}

bool IsSwitchName(const std::string& name) {
  return name == "flash-old" || name == "flash-redirect" || name == "report-input";
}

Settings SimState::Snapshot() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

std::string SimState::Apply(const std::string& name, const std::string& value, bool startup) {
  std::lock_guard lock(mutex_);
  Settings& s = settings_;
  if (name == "bind" || name == "login-port" || name == "resource-port") {
    if (!startup) {
      return name + " can only be given on the command line";
    }
    if (name == "bind") {
      s.bind = value;
      return "";
    }
    int port = 0;
    if (!ParseInt(value, port) || port < 0 || port > 65535) {
      return "expected a port from 0 to 65535";
    }
    (name == "login-port" ? s.login_port : s.resource_port) = port;
    return "";
  }
  if (name == "fail" || name == "drop" || name == "stall" || name == "delay") {
    const auto kind = name == "fail"    ? FaultRule::Kind::Fail
                      : name == "drop"  ? FaultRule::Kind::Drop
                      : name == "stall" ? FaultRule::Kind::Stall
                                        : FaultRule::Kind::Delay;
    FaultRule rule;
    const std::string error = ParseFault(kind, value, rule);
    if (error.empty()) {
      s.faults.push_back(rule);
    }
    return error;
  }
  if (name == "clear-faults") {
    s.faults.clear();
    return "";
  }
  if (name == "build-rate") {
    return ParseInt(value, s.build_rate) && s.build_rate >= 0 ? "" : "expected bytes per second";
  }
  if (name == "stall-ms") {
    return ParseInt(value, s.stall_ms) && s.stall_ms >= 0 ? "" : "expected milliseconds";
  }
  if (name == "flash-old") {
    return ParseBool(value, s.flash_old) ? "" : "expected 0 or 1";
  }
  if (name == "flash-redirect") {
    return ParseBool(value, s.flash_redirect) ? "" : "expected 0 or 1";
  }
  if (name == "report-input") {
    return ParseBool(value, s.report_input) ? "" : "expected 0 or 1";
  }
  if (name == "zone") {
    const auto eq = value.find('=');
    if (eq == std::string::npos || eq == 0) {
      return "expected ID=NAME";
    }
    if (!s.zones_replaced) {
      s.zones.clear();
      s.zones_replaced = true;
    }
    s.zones.push_back({value.substr(0, eq), value.substr(eq + 1)});
    return "";
  }
  if (name == "policy") {
    s.policy = value;
    return "";
  }
  if (name == "server-info") {
    s.server_info_url = value;
    return "";
  }
  const struct {
    const char* name;
    std::string Settings::*member;
  } texts[] = {
      {"builds-dir", &Settings::builds_dir},   {"flash-version", &Settings::flash_version},
      {"flash-rv", &Settings::flash_rv},       {"version-page", &Settings::version_page_file},
      {"version", &Settings::version},         {"checksum", &Settings::checksum},
      {"checksum-of", &Settings::checksum_of}, {"build", &Settings::build},
      {"build-url", &Settings::build_url},     {"auto-login", &Settings::auto_login},
      {"auto-zone", &Settings::auto_zone},     {"auto-command", &Settings::auto_command},
      {"game-movie", &Settings::game_movie},
  };
  for (const auto& text : texts) {
    if (name == text.name) {
      s.*text.member = value;
      return "";
    }
  }
  return "unknown setting " + name;
}

// Builds one answer from the matching rules in list order: the first delay and, apart from it, the
// first fail, drop or stall. Only that second rule is counted down, under the lock, so two
// requests at once cannot share its last hit. With fail "/a=500:1" followed by drop "*", the first
// request for /a gets status 500 and the count falls to 0; the second skips that rule and is
// dropped.
FaultAction SimState::TakeFault(const std::string& path) {
  std::lock_guard lock(mutex_);
  FaultAction action;
  bool delayed = false;
  for (auto& rule : settings_.faults) {
    if (rule.remaining == 0 || !PathMatches(rule.path, path)) {
      continue;
    }
    if (rule.kind == FaultRule::Kind::Delay) {
      if (!delayed) {
        action.delay_ms = rule.delay_ms;
        delayed = true;
      }
      continue;
    }
    if (action.kind) {
      continue;
    }
    action.kind = rule.kind;
    action.status = rule.status;
    if (rule.remaining > 0) {
      --rule.remaining;
    }
  }
  return action;
}

void SimState::Record(const std::string& line) {
  std::lock_guard lock(mutex_);
  // A full log loses its oldest half in one go, from 100000 lines to 50000, so the costly shift of
  // the vector's front comes rarely.
  if (log_.size() >= kMaxLogLines) {
    log_.erase(log_.begin(), log_.begin() + kMaxLogLines / 2);
  }
  log_.push_back(line);
}

std::string SimState::LogText() const {
  std::lock_guard lock(mutex_);
  std::string text;
  for (const auto& line : log_) {
    text += line;
    text += '\n';
  }
  return text;
}

void SimState::ClearLog() {
  std::lock_guard lock(mutex_);
  log_.clear();
}

bool SimState::SleepFor(int ms) {
  std::unique_lock lock(mutex_);
  // wait_for gives up the mutex while it waits, so other requests go on. The predicate absorbs
  // spurious wake-ups, and once stopping_ is set a call returns false at once.
  return !stop_signal_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

void SimState::BeginStop() {
  {
    // The flag must change under the mutex: otherwise a sleeper could test it, miss the notify and
    // wait out its full time.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stop_signal_.notify_all();
}

}  // namespace operator_sim
