// What the machine probes ask of the operating system: where the launcher could keep
// its client folder, which network adapters exist, and the local time zone for the
// adapters' lease times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace gamelogin {

// A place that can hold the client folder, with the bytes free to this user there.
struct StorageRoot {
  std::string Path;  // no trailing "/" (except for "/" itself)
  uint64_t FreeBytes = 0;
};

// One IPv4 address of an adapter address list, as dotted texts.
struct IpAddrEntry {
  std::string Address;
  std::string Mask;
};

// One network adapter, with the fields the diagnostic listing shows.
struct AdapterRecord {
  uint32_t ComboIndex = 0;
  std::string Name;
  std::string Description;
  std::vector<uint8_t> Address;  // hardware address; empty when the adapter has none
  uint32_t Index = 0;
  uint32_t Type = 0;  // IANA interface type: 6 Ethernet, 71 IEEE 802.11, 23 PPP, 1 other
  uint32_t DhcpEnabled = 0;
  std::vector<IpAddrEntry> CurrentIp;  // none or one entry
  std::vector<IpAddrEntry> IpAddresses;
  std::vector<IpAddrEntry> Gateways;
  std::vector<IpAddrEntry> DhcpServers;
  uint32_t HaveWins = 0;
  std::vector<IpAddrEntry> PrimaryWins;
  std::vector<IpAddrEntry> SecondaryWins;
  int64_t LeaseObtained = 0;  // seconds since 1970-01-01 UTC; 0 when unknown
  int64_t LeaseExpires = 0;
};

enum class TimeZoneState { Unknown, Standard, Daylight };

// Offsets in minutes, with UTC = local time + Bias + StandardBias (or + DaylightBias).
struct TimeZoneInfo {
  TimeZoneState State = TimeZoneState::Unknown;
  int32_t Bias = 0;
  int32_t StandardBias = 0;
  int32_t DaylightBias = 0;
  std::string StandardName;
  std::string DaylightName;
};

class MachineInfo {
 public:
  virtual ~MachineInfo() = default;

  // Candidate roots for the client folder, in the order they are to be tried.
  virtual std::vector<StorageRoot> CandidateRoots() const = 0;
  virtual bool FolderExists(const std::string& path) const = 0;
  // Empty when only the player can change what is at `path`, else why not
  // (WhyOthersCanChange).
  virtual std::string WhyOthersCanChange(const std::string& path) const = 0;
  // The network adapters in the system's order; throws std::runtime_error when the
  // adapter list cannot be read.
  virtual std::vector<AdapterRecord> Adapters() const = 0;
  // The local time zone; nullopt when it cannot be read.
  virtual std::optional<TimeZoneInfo> TimeZone() const = 0;
  // A date-time in the user's short date and long time format.
  virtual std::string FormatDateTime(const CalendarTime& time) const = 0;
};

}  // namespace gamelogin
