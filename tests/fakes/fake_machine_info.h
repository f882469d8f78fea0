// A machine with whatever storage roots, folders, adapters and time zone a test needs:
// several drives and adapters are not something this machine can show.
#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/debug_channel.h"
#include "platform/machine_info.h"

namespace gamelogin::testing {

class FakeMachineInfo : public MachineInfo {
 public:
  std::vector<StorageRoot> roots;
  std::set<std::string> folders;
  // Paths that others could change, with the reason; every other path is the player's.
  std::map<std::string, std::string> refusals;
  std::vector<AdapterRecord> adapters;
  bool adapters_fail = false;
  std::optional<TimeZoneInfo> zone;

  std::vector<StorageRoot> CandidateRoots() const override { return roots; }
  bool FolderExists(const std::string& path) const override { return folders.contains(path); }
  std::string WhyOthersCanChange(const std::string& path) const override {
    const auto found = refusals.find(path);
    return found == refusals.end() ? std::string() : found->second;
  }
  std::vector<AdapterRecord> Adapters() const override {
    if (adapters_fail) {
      throw std::runtime_error("adapter list unavailable");
    }
    return adapters;
  }
  std::optional<TimeZoneInfo> TimeZone() const override { return zone; }
  // A fixed layout, so tests do not depend on the user's locale.
  std::string FormatDateTime(const CalendarTime& t) const override {
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.Year, t.Month, t.Day,
                  t.Hour, t.Minute, t.Second);
    return text;
  }
};

class RecordingDebugChannel : public DebugChannel {
 public:
  std::vector<std::string> lines;
  void Write(std::string_view line) override { lines.emplace_back(line); }
};

}  // namespace gamelogin::testing
