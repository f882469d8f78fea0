// The two probes of the player's machine that feed the configuration: where the client
// folder lives, and the adapters' hardware addresses that fill the "{@mac}" placeholder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/debug_channel.h"
#include "platform/machine_info.h"
#include "startup/launcher_profile.h"

namespace gamelogin {

// The client folder below a storage root: "<root>/ybzngame/zur/".
std::string ClientFolderOf(std::string_view root);

// Chooses the root for the client folder: the first root that already has one, else
// the root with the most free space (earlier roots win ties). Sets `client_folder` when
// the chosen root has more than 512 MiB free (rounded to whole MiB, halves to even),
// otherwise leaves it empty and clears profile.MakerFolderMode. Returns the root.
std::string ScanClientDrive(const MachineInfo& machine, LauncherProfile& profile,
                            std::string& client_folder);

// Lists every adapter on `debug` and returns the hardware addresses, sorted and joined
// as upper-case hexadecimal without separators. Throws when the adapter list cannot be
// read, is empty, or a lease time cannot be converted.
std::string ReadAdapterMacs(const MachineInfo& machine, DebugChannel& debug);

// Each byte as two upper-case hexadecimal digits, joined by "-".
std::string HexBytes(std::span<const uint8_t> bytes);

// "A: <address> M: <mask>" + CR for each entry.
std::string AddrListText(const std::vector<IpAddrEntry>& list);

// Local date-time text of a lease time in seconds since 1970 followed by the name of
// the time zone's current part; empty for 0. Throws when the time zone is unknown.
std::string LeaseTimeText(int64_t seconds, const MachineInfo& machine);

}  // namespace gamelogin
