#include "startup/machine_probes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "fakes/fake_machine_info.h"
#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using testing::FakeMachineInfo;
using testing::RecordingDebugChannel;

// Exact binary units in 64 bits. The rounding cases need byte precision, and 200 GiB would
// overflow a 32-bit count.
constexpr uint64_t kMiB = 1024 * 1024;
constexpr uint64_t kGiB = 1024 * kMiB;

// Points the process's log at a temporary file for the test, so the scan's log line can
// be read back and nothing is written into the working folder.
class ScanClientDriveTest : public ::testing::Test {
 protected:
  // The name has to match the one given to log_ below, otherwise the tests would read a file the
  // scan never writes.
  std::string LogText() const { return temp_.Read("log.txt"); }

 private:
  // Declared before log_ because log_'s initializer asks it for a path. Destruction runs in
  // reverse, so the log is released before its folder goes away.
  testing::TempFolder temp_;
  testing::ScopedLogFile log_{temp_.File("log.txt")};
};

struct DriveCase {
  const char* name;
  // In scan order, which matters: on equal free space the earlier root is kept.
  std::vector<StorageRoot> roots;
  std::vector<std::string> existing_folders;
  const char* chosen_root;
  const char* client_folder;  // empty: the maker-folder mode is switched off
};

// An existing client folder ends the scan at its root, whatever the free space elsewhere. Without
// one, the root with the most free space is chosen, and a root with 0 bytes free does not count.
// The client folder is then filled in only if the chosen root has more than 512 MiB after
// rounding. Halves round to the even number: 512.5 becomes 512 and fails, 513.5 becomes 514 and
// passes, and one byte above 512.5 gives 513, which passes too.
TEST_F(ScanClientDriveTest, ChoosesTheRootByFolderThenFreeSpace) {
  const DriveCase cases[] = {
      {"more space on a mount than at home",
       {{"/home/ann", 100 * kGiB}, {"/mnt/data", 200 * kGiB}},
       {},
       "/mnt/data",
       "/mnt/data/ybzngame/zur/"},
      {"existing client folder on a small root stops the scan",
       {{"/home/ann", 300 * kMiB}, {"/mnt/data", 200 * kGiB}},
       {"/home/ann/ybzngame/zur/"},
       "/home/ann",
       ""},
      {"existing client folder wins over a larger earlier root",
       {{"/home/ann", 900 * kGiB}, {"/mnt/data", 2 * kGiB}},
       {"/mnt/data/ybzngame/zur/"},
       "/mnt/data",
       "/mnt/data/ybzngame/zur/"},
      {"ties keep the earlier root",
       {{"/home/ann", 5 * kGiB}, {"/mnt/a", 5 * kGiB}},
       {},
       "/home/ann",
       "/home/ann/ybzngame/zur/"},
      {"512.5 MiB rounds to 512, which is not enough",
       {{"/home/ann", 512 * kMiB + kMiB / 2}},
       {},
       "/home/ann",
       ""},
      {"513.5 MiB rounds up to 514",
       {{"/home/ann", 513 * kMiB + kMiB / 2}},
       {},
       "/home/ann",
       "/home/ann/ybzngame/zur/"},
      {"one byte over the half rounds up to 513",
       {{"/home/ann", 512 * kMiB + kMiB / 2 + 1}},
       {},
       "/home/ann",
       "/home/ann/ybzngame/zur/"},
      {"the file system root", {{"/", 50 * kGiB}}, {}, "/", "/ybzngame/zur/"},
      {"no roots at all", {}, {}, "", ""},
      {"roots without free space", {{"/home/ann", 0}, {"/mnt/a", 0}}, {}, "", ""},
  };
  for (const DriveCase& c : cases) {
    FakeMachineInfo machine;
    machine.roots = c.roots;
    machine.folders.insert(c.existing_folders.begin(), c.existing_folders.end());
    LauncherProfile profile;
    profile.MakerFolderMode = true;
    // A leftover value shows that the scan overwrites the argument even when it finds no root or
    // too little space.
    std::string client_folder = "stale";
    EXPECT_EQ(ScanClientDrive(machine, profile, client_folder), c.chosen_root) << c.name;
    EXPECT_EQ(client_folder, c.client_folder) << c.name;
    // The mode was on before the call, so it must survive exactly when a client folder was
    // delivered.
    EXPECT_EQ(profile.MakerFolderMode, !client_folder.empty()) << c.name;
  }
}

// Enough space yields a client folder, yet a mode that was off stays off. The scan may clear the
// flag but not set it.
TEST_F(ScanClientDriveTest, NeverSwitchesTheMakerFolderModeOn) {
  FakeMachineInfo machine;
  machine.roots = {{"/home/ann", 10 * kGiB}};
  LauncherProfile profile;
  profile.MakerFolderMode = false;
  std::string client_folder;
  ScanClientDrive(machine, profile, client_folder);
  EXPECT_EQ(client_folder, "/home/ann/ybzngame/zur/");
  EXPECT_FALSE(profile.MakerFolderMode);
}

TEST_F(ScanClientDriveTest, LogsTheExistingClientFolder) {
  FakeMachineInfo machine;
  // Equal space would keep the first root, so the logged path can only come from the folder found
  // on the second.
  machine.roots = {{"/home/ann", 10 * kGiB}, {"/mnt/b", 10 * kGiB}};
  machine.folders = {"/mnt/b/ybzngame/zur/"};
  LauncherProfile profile;
  std::string client_folder;
  ScanClientDrive(machine, profile, client_folder);
  const std::string text = LogText();
  // substr throws when its start lies beyond the end, so a missing log line has to stop the test
  // here. The first 19 characters vary from run to run and are skipped.
  ASSERT_GE(text.size(), 20u);
  EXPECT_EQ(text.substr(19), " check has dir:(/mnt/b/ybzngame/zur/)\r\n");
}

TEST_F(ScanClientDriveTest, SkipsARootWhoseClientFolderOthersCouldHavePlanted) {
  struct Case {
    const char* refused;
    const char* reason;
    const char* line;
  };
  const Case cases[] = {
      {"/mnt/usb/ybzngame/zur/", "belongs to another user",
       " client folder /mnt/usb/ybzngame/zur/ skipped: /mnt/usb/ybzngame/zur belongs to another "
       "user\r\n"},
      {"/mnt/usb/ybzngame", "can be written by other users",
       " client folder /mnt/usb/ybzngame/zur/ skipped: /mnt/usb/ybzngame can be written by other "
       "users\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    FakeMachineInfo machine;
    // The planted root has the most space too: it must not be chosen for that either.
    machine.roots = {{"/mnt/usb", 900 * kGiB}, {"/home/ann", 10 * kGiB}};
    machine.folders = {"/mnt/usb/ybzngame/zur/"};
    machine.refusals = {{c.refused, c.reason}};
    LauncherProfile profile;
    profile.MakerFolderMode = true;
    std::string client_folder;
    EXPECT_EQ(ScanClientDrive(machine, profile, client_folder), "/home/ann");
    EXPECT_EQ(client_folder, "/home/ann/ybzngame/zur/");
    EXPECT_NE(LogText().find(c.line), std::string::npos) << LogText();
  }
}

TEST_F(ScanClientDriveTest, LogsNothingWhenNoClientFolderExists) {
  FakeMachineInfo machine;
  machine.roots = {{"/home/ann", 10 * kGiB}};
  LauncherProfile profile;
  std::string client_folder;
  ScanClientDrive(machine, profile, client_folder);
  EXPECT_EQ(LogText(), "");
}

// Fills in name, description and address and leaves the other fields at their defaults. The
// description is derived from the name, so "eth0" gives "eth0 card".
AdapterRecord Adapter(std::string name, std::vector<uint8_t> address) {
  AdapterRecord adapter;
  adapter.Name = name;
  adapter.Description = name + " card";
  adapter.Address = std::move(address);
  return adapter;
}

// Addresses are joined without separators in ascending order, so 000C29AABBCC comes before
// 001A2B3C4D5E although its adapter is listed second. Duplicates stay, and an adapter without an
// address contributes no text.
TEST(ReadAdapterMacs, SortsAndJoinsTheHardwareAddresses) {
  const struct {
    const char* name;
    std::vector<AdapterRecord> adapters;
    const char* mac_text;
  } cases[] = {
      {"ascending order, not the system's",
       {Adapter("eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}),
        Adapter("eth1", {0x00, 0x0C, 0x29, 0xAA, 0xBB, 0xCC})},
       "000C29AABBCC001A2B3C4D5E"},
      {"an adapter without address adds nothing",
       {Adapter("tun0", {}), Adapter("eth0", {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x01})},
       "DEADBEEF0001"},
      {"the same address twice is kept twice",
       {Adapter("eth0", {1, 2, 3, 4, 5, 6}), Adapter("eth0.5", {1, 2, 3, 4, 5, 6})},
       "010203040506010203040506"},
      {"only adapters without address", {Adapter("tun0", {})}, ""},
  };
  for (const auto& c : cases) {
    FakeMachineInfo machine;
    machine.adapters = c.adapters;
    RecordingDebugChannel debug;
    EXPECT_EQ(ReadAdapterMacs(machine, debug), c.mac_text) << c.name;
    // An adapter without an address still gets its full block of 18 lines.
    EXPECT_EQ(debug.lines.size(), 18 * c.adapters.size()) << c.name;
  }
}

TEST(ReadAdapterMacs, DescribesEveryAdapterOnTheDebugChannel) {
  FakeMachineInfo machine;
  // The bias is in minutes and is subtracted from UTC: -480 puts local time 8 hours ahead, so the
  // lease second 86400, midnight on 1970-01-02, prints as 08:00:00.
  machine.zone = TimeZoneInfo{TimeZoneState::Standard, -480, 0, -60, "CST", "CDT"};
  AdapterRecord first = Adapter("eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
  first.ComboIndex = 7;
  first.Index = 2;
  first.Type = 6;
  first.DhcpEnabled = 1;
  first.IpAddresses = {{"192.168.1.5", "255.255.255.0"}, {"10.0.0.2", "255.0.0.0"}};
  first.Gateways = {{"192.168.1.1", "0.0.0.0"}};
  first.LeaseObtained = 86400;
  machine.adapters = {first, Adapter("wlan0", {})};
  RecordingDebugChannel debug;
  ReadAdapterMacs(machine, debug);
  const std::vector<std::string> expected = {
      "============================",
      "Adapter 1",
      " ComboIndex: 7",
      " Adapter name: eth0",
      " Description: eth0 card",
      " Adapter address: 00-1A-2B-3C-4D-5E",
      " Index: 2",
      " Type: 6",
      " DHCP: 1",
      " Current IP: ",
      " IP addresses: A: 192.168.1.5 M: 255.255.255.0\rA: 10.0.0.2 M: 255.0.0.0\r",
      " Gateways: A: 192.168.1.1 M: 0.0.0.0\r",
      " DHCP servers: ",
      " Has WINS: 0",
      " Primary WINS: ",
      " Secondary WINS: ",
      " Lease obtained: 1970-01-02 08:00:00 CST",
      " Lease expires: ",
      "============================",
      "Adapter 2",
  };
  // Two adapters at 18 lines each. This must hold before indexing, since the expected list reaches
  // 20 lines in, through the heading of the second block.
  ASSERT_EQ(debug.lines.size(), 36u);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(debug.lines[i], expected[i]) << i;
  }
  // Index 23 is 18 + 5, the address line of the second block. The label is written even though
  // wlan0 has no address.
  EXPECT_EQ(debug.lines[23], " Adapter address: ");
}

// Three separate failures: the listing itself fails, the listing succeeds but is empty, and a
// lease time has to be converted while the machine has no time zone. The last needs a nonzero
// lease, because a zero one never asks for the zone.
TEST(ReadAdapterMacs, RaisesWhenTheAdaptersCannotBeListed) {
  RecordingDebugChannel debug;
  FakeMachineInfo failing;
  failing.adapters_fail = true;
  EXPECT_THROW(ReadAdapterMacs(failing, debug), std::runtime_error);
  FakeMachineInfo empty;
  EXPECT_THROW(ReadAdapterMacs(empty, debug), std::runtime_error);
  FakeMachineInfo no_zone;
  no_zone.adapters = {Adapter("eth0", {1, 2, 3, 4, 5, 6})};
  no_zone.adapters[0].LeaseExpires = 1'700'000'000;
  EXPECT_THROW(ReadAdapterMacs(no_zone, debug), std::runtime_error);
}

TEST(HexBytes, JoinsUpperCaseDigitPairsWithDashes) {
  const struct {
    std::vector<uint8_t> bytes;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{0x0A}, "0A"},
      {{0x00, 0xff, 0x10}, "00-FF-10"},
      {{1, 2, 3, 4, 5, 6, 7, 8}, "01-02-03-04-05-06-07-08"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexBytes(c.bytes), c.text);
  }
}

TEST(AddrListText, EndsEveryEntryWithACarriageReturn) {
  EXPECT_EQ(AddrListText({}), "");
  EXPECT_EQ(AddrListText({{"1.2.3.4", "255.0.0.0"}}), "A: 1.2.3.4 M: 255.0.0.0\r");
  // The length 12 keeps the embedded NUL and the text behind it in the string. The output must
  // stop at the NUL, as a C string would, and an empty mask still leaves its label.
  EXPECT_EQ(AddrListText({{std::string("1.2.3.4\0junk", 12), "0.0.0.0"}, {"5.6.7.8", ""}}),
            "A: 1.2.3.4 M: 0.0.0.0\rA: 5.6.7.8 M: \r");
}

// Local time is UTC minus the bias and minus the extra bias of the active state. With 300 and -60
// in daylight time that is 240 minutes, so 22:13:20 UTC becomes 18:13:20. With 60 and 30 in
// standard time it is 90 minutes, which moves midnight back to 22:30 on the day before. In the
// Unknown state the standard bias of 30 is ignored and the daylight name is printed.
TEST(LeaseTimeText, ConvertsThroughTheTimeZone) {
  const struct {
    const char* name;
    int64_t seconds;
    TimeZoneInfo zone;
    const char* text;
  } cases[] = {
      {"standard time east of UTC",
       31'536'000,
       {TimeZoneState::Standard, -480, 0, -60, "China Standard Time", "China Daylight Time"},
       "1971-01-01 08:00:00 China Standard Time"},
      {"daylight time west of UTC",
       1'700'000'000,
       {TimeZoneState::Daylight, 300, 0, -60, "EST", "EDT"},
       "2023-11-14 18:13:20 EDT"},
      {"a zone without daylight saving uses the daylight fields",
       1'700'000'000,
       {TimeZoneState::Unknown, 0, 30, 0, "UTC", "UTC+0"},
       "2023-11-14 22:13:20 UTC+0"},
      {"standard bias counts too",
       86'400,
       {TimeZoneState::Standard, 60, 30, 0, "X", "Y"},
       "1970-01-01 22:30:00 X"},
  };
  for (const auto& c : cases) {
    FakeMachineInfo machine;
    machine.zone = c.zone;
    EXPECT_EQ(LeaseTimeText(c.seconds, machine), c.text) << c.name;
  }
}

// The fake has no time zone here, so the throw for 1 proves that 0 returned before the zone was
// requested.
TEST(LeaseTimeText, ZeroIsEmptyWithoutAskingTheTimeZone) {
  FakeMachineInfo machine;
  EXPECT_EQ(LeaseTimeText(0, machine), "");
  EXPECT_THROW(LeaseTimeText(1, machine), std::runtime_error);
}

// A root with or without a trailing slash must give a single slash before the folder, including
// the bare "/".
TEST(ClientFolderOf, AddsTheFolderBelowAnyRoot) {
  EXPECT_EQ(ClientFolderOf("/home/ann"), "/home/ann/ybzngame/zur/");
  EXPECT_EQ(ClientFolderOf("/home/ann/"), "/home/ann/ybzngame/zur/");
  EXPECT_EQ(ClientFolderOf("/"), "/ybzngame/zur/");
}

}  // namespace
}  // namespace gamelogin
