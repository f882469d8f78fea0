// The machine probes' view of a Linux system: the home folder and the writable local
// block-device file systems as storage roots, getifaddrs for the adapters (no DHCP or
// WINS data exists there, so those fields stay empty), and the C library's time zone.
#pragma once

#include "platform/machine_info.h"

namespace gamelogin {

class LinuxMachineInfo : public MachineInfo {
 public:
  // The home folder first (when it exists), then the mount points of local block
  // devices this user can write to, sorted by path.
  std::vector<StorageRoot> CandidateRoots() const override;
  bool FolderExists(const std::string& path) const override;
  std::string WhyOthersCanChange(const std::string& path) const override;
  std::vector<AdapterRecord> Adapters() const override;
  std::optional<TimeZoneInfo> TimeZone() const override;
  std::string FormatDateTime(const CalendarTime& time) const override;
};

}  // namespace gamelogin
