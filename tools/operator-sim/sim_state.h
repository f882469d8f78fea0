// Everything the simulator can be told, from its command line or at run time through the
// control endpoint, and the request log. One lock guards it all: requests are few and
// short, and handlers work on copies.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace operator_sim {

// A misbehaviour injected for requests to one path ("*" for every path, "/prefix*" for
// a prefix). `remaining` counts the requests still to be hit; -1 means every request.
struct FaultRule {
  enum class Kind { Fail, Drop, Stall, Delay };
  Kind kind = Kind::Fail;
  std::string path;
  int status = 500;
  int delay_ms = 0;
  int remaining = -1;
};

struct Zone {
  std::string id;
  std::string name;
};

struct Settings {
  std::string bind = "127.0.0.1";
  int login_port = 18417;
  int resource_port = 18418;
  std::string builds_dir;
  std::vector<Zone> zones = {
      {"3", "Qelmara 3区 晨曦"}, {"7", "Qelmara 7区 星港"}, {"12", "Qelmara 12区"}};
  bool zones_replaced = false;

  bool flash_old = false;
  // The check page's address redirects to another path of the host (as to a CDN).
  bool flash_redirect = false;
  std::string flash_version = "11.2.202";
  std::string flash_rv = "WIN 11,2,202,235";

  // Version page: a file re-read on every request wins; otherwise a page is built from the
  // parts below once `version` is set; otherwise the page answers 404.
  std::string version_page_file;
  std::string version;
  std::string checksum;
  std::string checksum_of;
  std::string policy = "0";
  std::string build;
  std::string build_url;
  std::optional<std::string> server_info_url;

  int stall_ms = 300000;
  // Bytes per second of a build answer; 0 sends it as fast as the line allows.
  int build_rate = 0;

  std::string auto_login;
  std::string auto_zone;
  std::string auto_command;
  // The game's Flash movie, served as /ravn/game/qelmara.swf: by default the one the build
  // made from movie/.
  std::string game_movie = OPERATOR_SIM_GAME_MOVIE;
  // The login, server-list and game pages report presses, keys and field values by
  // requesting /ravn/report.gif (they show in the request log).
  bool report_input = false;

  std::vector<FaultRule> faults;

  std::string HostPort(int port) const;
  std::string LoginOrigin() const;
  std::string ResourceOrigin() const;
  std::string ServerInfoTemplate() const;
  const Zone* FindZone(const std::string& id) const;
};

// What to do with one arriving request, decided (and counted) when it arrives.
struct FaultAction {
  int delay_ms = 0;
  std::optional<FaultRule::Kind> kind;  // Fail, Drop or Stall; empty: answer normally
  int status = 0;
};

class SimState {
 public:
  explicit SimState(Settings settings) : settings_(std::move(settings)) {}

  Settings Snapshot() const;

  // Applies one setting by its flag name (without "--"). `startup` allows the settings
  // that only make sense before the ports are bound. Returns an error text, empty on success.
  std::string Apply(const std::string& name, const std::string& value, bool startup);

  FaultAction TakeFault(const std::string& path);

  void Record(const std::string& line);
  std::string LogText() const;
  void ClearLog();

  // Waits `ms` milliseconds; false when the simulator began to stop meanwhile.
  bool SleepFor(int ms);
  void BeginStop();

 private:
  mutable std::mutex mutex_;
  std::condition_variable stop_signal_;
  bool stopping_ = false;
  Settings settings_;
  std::vector<std::string> log_;
};

// Names of the settings that take no value on the command line ("--flash-old",
// "--report-input").
bool IsSwitchName(const std::string& name);

}  // namespace operator_sim
