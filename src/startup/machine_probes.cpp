#include "startup/machine_probes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "log/write_log.h"
#include "util/path.h"
#include "util/text.h"

namespace gamelogin {
namespace {

constexpr uint64_t kMebibyte = 1024 * 1024;
constexpr uint64_t kMinimumFreeMebibytes = 512;
// Day 0 of the date-time count is 1899-12-30; 1970-01-01 is day 25569.
constexpr double kUnixEpochDay = 25569;
constexpr int64_t kMillisecondsPerDay = 86'400'000;

// Bytes in whole MiB, rounded to the nearest, halves to the even neighbour.
uint64_t RoundedMebibytes(uint64_t bytes) {
  // 512 MiB plus exactly half a MiB stays 512, because 512 is even; one byte more gives 513.
  const uint64_t whole = bytes / kMebibyte;
  const uint64_t rest = bytes % kMebibyte;
  if (rest > kMebibyte / 2 || (rest == kMebibyte / 2 && whole % 2 == 1)) {
    return whole + 1;
  }
  return whole;
}

CalendarTime CalendarOf(double day_count) {
  // Rounding to whole milliseconds first keeps a tiny floating-point error from showing a time one
  // second early.
  const auto milliseconds = static_cast<int64_t>(std::llround(day_count * kMillisecondsPerDay));
  int64_t days = milliseconds / kMillisecondsPerDay;
  int64_t of_day = milliseconds % kMillisecondsPerDay;
  // Division truncates toward zero, so times before day 0 need a borrow: -0.25 gives day 0 and -6
  // hours, which becomes day -1 at 18:00.
  if (of_day < 0) {
    of_day += kMillisecondsPerDay;
    --days;
  }
  const std::chrono::year_month_day date{
      std::chrono::sys_days{std::chrono::days{days - static_cast<int64_t>(kUnixEpochDay)}}};
  const int64_t seconds = of_day / 1000;
  return {static_cast<int>(date.year()),          static_cast<int>(unsigned{date.month()}),
          static_cast<int>(unsigned{date.day()}), static_cast<int>(seconds / 3600),
          static_cast<int>(seconds / 60 % 60),    static_cast<int>(seconds % 60)};
}

// Why another account could steer the client folder below `root`: the folder or the one
// above it is not the player's alone. Empty when both are.
std::string PlantedFolderRefusal(const MachineInfo& machine, const std::string& root) {
  const std::string client = ClientFolderOf(root);
  for (const std::string& path : {ParentFolder(WithoutTrailingSlashes(client)), client}) {
    if (std::string reason = machine.WhyOthersCanChange(path); !reason.empty()) {
      return WithoutTrailingSlashes(path) + " " + reason;
    }
  }
  return {};
}

}  // namespace

std::string ClientFolderOf(std::string_view root) {
  std::string folder(root);
  if (folder.empty() || folder.back() != '/') {
    folder += '/';
  }
  return folder + "ybzngame/zur/";
}

std::string ScanClientDrive(const MachineInfo& machine, LauncherProfile& profile,
                            std::string& client_folder) {
  client_folder.clear();
  std::string best;
  uint64_t most = 0;
  for (const StorageRoot& root : machine.CandidateRoots()) {
    const std::string folder = ClientFolderOf(root.Path);
    if (machine.FolderExists(folder)) {
      // Its configuration file sets the login page: a folder someone else put on a shared
      // disk must not steer the login, so such a root is not used at all.
      if (const std::string refusal = PlantedFolderRefusal(machine, root.Path); !refusal.empty()) {
        Log("client folder " + folder + " skipped: " + refusal);
        continue;
      }
      // A client folder from an earlier start wins over any free-space comparison.
      best = root.Path;
      most = root.FreeBytes;
      Log(FormatS("check has dir:(%s)", {folder}));
      break;
    }
    if (root.FreeBytes > most) {
      most = root.FreeBytes;
      best = root.Path;
    }
  }
  if (RoundedMebibytes(most) <= kMinimumFreeMebibytes) {
    profile.MakerFolderMode = false;
  } else {
    client_folder = ClientFolderOf(best);
  }
  return best;
}

std::string HexBytes(std::span<const uint8_t> bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Two digits and the terminating zero; a byte never needs more.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
    if (i > 0) {
      text += '-';
    }
    text += digits;
  }
  return text;
}

std::string AddrListText(const std::vector<IpAddrEntry>& list) {
  std::string text;
  for (const IpAddrEntry& entry : list) {
    // The fields are fixed-size character arrays on some systems; a zero ends them.
    text += "A: " + std::string(entry.Address.c_str()) + " M: " + std::string(entry.Mask.c_str()) +
            "\r";
  }
  return text;
}

// Zero returns before the time zone is read, so an adapter without lease times cannot cause the
// exception below.
std::string LeaseTimeText(int64_t seconds, const MachineInfo& machine) {
  if (seconds == 0) {
    return "";
  }
  // Seconds become days: 86400 gives 1 + 25569 = 25570, which is 1970-01-02 in UTC.
  double day_count = static_cast<double>(seconds) / 86400 + kUnixEpochDay;
  const std::optional<TimeZoneInfo> zone = machine.TimeZone();
  if (!zone) {
    throw std::runtime_error("the time zone cannot be read");
  }
  if (zone->State == TimeZoneState::Standard) {
    // The biases are minutes to subtract from UTC: a sum of -480 adds a third of a day, so 00:00
    // becomes 08:00.
    day_count -= static_cast<double>(zone->Bias + zone->StandardBias) / 1440;
    return machine.FormatDateTime(CalendarOf(day_count)) + " " + zone->StandardName;
  }
  // Every state other than Standard is treated as daylight time.
  day_count -= static_cast<double>(zone->Bias + zone->DaylightBias) / 1440;
  return machine.FormatDateTime(CalendarOf(day_count)) + " " + zone->DaylightName;
}

std::string ReadAdapterMacs(const MachineInfo& machine, DebugChannel& debug) {
  const std::vector<AdapterRecord> adapters = machine.Adapters();
  if (adapters.empty()) {
    throw std::runtime_error("no network adapter");
  }
  std::vector<std::string> addresses;
  int number = 0;
  for (const AdapterRecord& adapter : adapters) {
    const std::string hardware = HexBytes(adapter.Address);
    debug.Write(std::string(28, '='));
    debug.Write("Adapter " + std::to_string(++number));
    debug.Write(" ComboIndex: " + std::to_string(adapter.ComboIndex));
    debug.Write(" Adapter name: " + adapter.Name);
    debug.Write(" Description: " + adapter.Description);
    debug.Write(" Adapter address: " + hardware);
    debug.Write(" Index: " + std::to_string(adapter.Index));
    debug.Write(" Type: " + std::to_string(adapter.Type));
    debug.Write(" DHCP: " + std::to_string(adapter.DhcpEnabled));
    debug.Write(" Current IP: " + AddrListText(adapter.CurrentIp));
    debug.Write(" IP addresses: " + AddrListText(adapter.IpAddresses));
    debug.Write(" Gateways: " + AddrListText(adapter.Gateways));
    debug.Write(" DHCP servers: " + AddrListText(adapter.DhcpServers));
    debug.Write(" Has WINS: " + std::to_string(adapter.HaveWins));
    debug.Write(" Primary WINS: " + AddrListText(adapter.PrimaryWins));
    debug.Write(" Secondary WINS: " + AddrListText(adapter.SecondaryWins));
    debug.Write(" Lease obtained: " + LeaseTimeText(adapter.LeaseObtained, machine));
    debug.Write(" Lease expires: " + LeaseTimeText(adapter.LeaseExpires, machine));
    // Adapters without an address are listed but add nothing; if none has one, the result is empty
    // rather than an exception.
    if (!hardware.empty()) {
      addresses.push_back(hardware);
    }
  }
  // Sorting makes the result independent of the order in which the adapters are reported: "0A-1B"
  // and "02-FF" give "02FF0A1B" either way.
  std::stable_sort(
      addresses.begin(), addresses.end(),
      [](const std::string& a, const std::string& b) { return AsciiLower(a) < AsciiLower(b); });
  std::string joined;
  for (const std::string& address : addresses) {
    for (const char c : address) {
      if (c != '-' && c != ' ') {
        joined += c;
      }
    }
  }
  return joined;
}

}  // namespace gamelogin
