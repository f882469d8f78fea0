#include "platform/linux/linux_machine_info.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <locale.h>
#include <mntent.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/process_info.h"
#include "util/owner_only_path.h"
#include "util/path.h"

namespace gamelogin {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Mount points backed by a real block device (not tmpfs, proc, overlay or network
// file systems) that this user may write to.
std::vector<std::string> WritableBlockDeviceMounts() {
  std::vector<std::string> mounts;
  FILE* table = ::setmntent("/proc/self/mounts", "r");
  if (table == nullptr) {
    return mounts;
  }
  mntent entry{};
  char buffer[4096];
  while (::getmntent_r(table, &entry, buffer, sizeof buffer) != nullptr) {
    const std::string_view device = entry.mnt_fsname;
    struct stat info {};
    if (!device.starts_with("/dev/") || ::stat(entry.mnt_fsname, &info) != 0 ||
        !S_ISBLK(info.st_mode) || ::access(entry.mnt_dir, W_OK) != 0) {
      continue;
    }
    mounts.push_back(WithoutTrailingSlashes(entry.mnt_dir));
  }
  ::endmntent(table);
  std::sort(mounts.begin(), mounts.end());
  mounts.erase(std::unique(mounts.begin(), mounts.end()), mounts.end());
  return mounts;
}

// Bytes free to an unprivileged user; 0 when the file system cannot be asked.
uint64_t FreeBytes(const std::string& path) {
  struct statvfs info {};
  if (::statvfs(path.c_str(), &info) != 0) {
    return 0;
  }
  return static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
}

uint32_t InterfaceType(const std::string& name, unsigned short hardware_type) {
  if (IsDirectory("/sys/class/net/" + name + "/wireless")) {
    return 71;
  }
  switch (hardware_type) {
    case ARPHRD_ETHER:
      return 6;
    case ARPHRD_PPP:
      return 23;
    default:
      return 1;
  }
}

std::string Ipv4Text(const sockaddr* address) {
  if (address == nullptr || address->sa_family != AF_INET) {
    return "0.0.0.0";
  }
  char text[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text, sizeof text);
  return text;
}

}  // namespace

std::vector<StorageRoot> LinuxMachineInfo::CandidateRoots() const {
  std::vector<StorageRoot> roots;
  // A home folder that does not exist cannot hold the client folder; it is left out
  // instead of being offered with no space.
  const std::string home = WithoutTrailingSlashes(HomeFolder());
  if (IsDirectory(home)) {
    roots.push_back({home, FreeBytes(home)});
  }
  for (const std::string& mount : WritableBlockDeviceMounts()) {
    if (mount != home) {
      roots.push_back({mount, FreeBytes(mount)});
    }
  }
  return roots;
}

bool LinuxMachineInfo::FolderExists(const std::string& path) const {
  return IsDirectory(path);
}

std::string LinuxMachineInfo::WhyOthersCanChange(const std::string& path) const {
  return gamelogin::WhyOthersCanChange(path);
}

std::vector<AdapterRecord> LinuxMachineInfo::Adapters() const {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) {
    throw std::system_error(errno, std::generic_category(), "getifaddrs");
  }
  std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(list, ::freeifaddrs);

  std::vector<AdapterRecord> adapters;
  for (const ifaddrs* item = list; item != nullptr; item = item->ifa_next) {
    if (item->ifa_addr == nullptr || item->ifa_addr->sa_family != AF_PACKET ||
        (item->ifa_flags & IFF_LOOPBACK) != 0) {
      continue;
    }
    const auto* link = reinterpret_cast<const sockaddr_ll*>(item->ifa_addr);
    AdapterRecord adapter;
    adapter.Name = item->ifa_name;
    adapter.Description = item->ifa_name;
    adapter.Index = static_cast<uint32_t>(link->sll_ifindex);
    adapter.ComboIndex = adapter.Index;
    adapter.Type = InterfaceType(adapter.Name, link->sll_hatype);
    const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
    adapter.Address.assign(link->sll_addr, link->sll_addr + length);
    adapters.push_back(std::move(adapter));
  }
  // IPv4 entries name the interface, or an alias label "name:label" of it.
  for (const ifaddrs* item = list; item != nullptr; item = item->ifa_next) {
    if (item->ifa_addr == nullptr || item->ifa_addr->sa_family != AF_INET) {
      continue;
    }
    const std::string_view label = item->ifa_name;
    const std::string_view name = label.substr(0, label.find(':'));
    for (AdapterRecord& adapter : adapters) {
      if (adapter.Name == name) {
        adapter.IpAddresses.push_back({Ipv4Text(item->ifa_addr), Ipv4Text(item->ifa_netmask)});
      }
    }
  }
  return adapters;
}

std::optional<TimeZoneInfo> LinuxMachineInfo::TimeZone() const {
  ::tzset();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) {
    return std::nullopt;
  }
  TimeZoneInfo zone;
  zone.Bias = static_cast<int32_t>(::timezone / 60);
  zone.StandardName = ::tzname[0] != nullptr ? ::tzname[0] : "";
  zone.DaylightName = ::tzname[1] != nullptr ? ::tzname[1] : "";
  if (::daylight == 0) {
    zone.State = TimeZoneState::Unknown;
    zone.DaylightName = zone.StandardName;
  } else if (local.tm_isdst > 0) {
    zone.State = TimeZoneState::Daylight;
    zone.DaylightBias = static_cast<int32_t>(-local.tm_gmtoff / 60) - zone.Bias;
  } else {
    zone.State = TimeZoneState::Standard;
    // The C library does not say how far daylight time moves the clock; one hour is the
    // usual step, and this value is read only while daylight time is in effect.
    zone.DaylightBias = -60;
  }
  return zone;
}

std::string LinuxMachineInfo::FormatDateTime(const CalendarTime& time) const {
  std::tm parts{};
  parts.tm_year = time.Year - 1900;
  parts.tm_mon = time.Month - 1;
  parts.tm_mday = time.Day;
  parts.tm_hour = time.Hour;
  parts.tm_min = time.Minute;
  parts.tm_sec = time.Second;
  char text[128] = {};
  // The user's locale decides the date and time layout, as the desktop shows them.
  if (const locale_t user = ::newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0))) {
    ::strftime_l(text, sizeof text, "%x %X", &parts, user);
    ::freelocale(user);
  } else {
    std::strftime(text, sizeof text, "%x %X", &parts);
  }
  return text;
}

}  // namespace gamelogin
