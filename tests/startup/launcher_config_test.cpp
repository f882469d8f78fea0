/*
 * Checks how the launcher's page addresses are put together in layers: profile defaults, a [setup]
 * section from a resource, and an ini file in the client folder that is both read and completed.
 * ApplyBuiltInSetup lays the resource over the profile, ApplyConfigFile merges the file and
 * expands placeholders, and ApplyAirConfig, meant to run after it, may swap in the AIR page. They
 * change the profile in place, so the tests build a fresh one per start. Real temporary folders
 * are used, because the text left in the file matters as much as the resulting profile.
 */
#include "startup/launcher_config.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <vector>

#include "fakes/fake_resources.h"
#include "fakes/scoped_log_file.h"
#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

using ::testing::ElementsAre;
using testing::FakeResources;
using testing::TempFolder;

// The leading number equals the AgentId set in MakeProfile. The functions under test receive only
// a folder, so the two must stay in step or the tests would look at a different file from the one
// being used.
constexpr char kFile[] = "4417_pm_config.ini";
constexpr char kMac[] = "00-1A-2B-3C-4D-5E";

// Returns the defaults the expectations below are built on. The login address writes its marker as
// {@mac} and the ad address as {@MAC}, so both spellings pass through expansion in the file tests.
LauncherProfile MakeProfile(bool maker_folder_mode = true) {
  LauncherProfile profile;
  profile.AgentId = "4417";
  // The AIR tests create a file of this name in the program folder to make the AIR client count as
  // present.
  profile.AirClientExe = "ybupdatezur";
  profile.LoginUrl = "http://login/pm.php?mac={@mac}&pmid={@pmid}";
  profile.AirLoginUrl = "http://login/air.php";
  profile.AdUrl = "http://login/ad.php?m={@MAC}";
  profile.Pmid = "0";
  // Decides whether a missing configuration file is created; an existing one is completed in
  // either mode.
  profile.MakerFolderMode = maker_folder_mode;
  return profile;
}

// The four profile values that the keys pm, airpm, adurl and pmid can change, gathered so that one
// comparison covers them all and a stray change to a neighbour shows up.
struct Urls {
  std::string login;
  std::string air;
  std::string ad;
  std::string pmid;
  bool operator==(const Urls&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Urls.
// Without it a failed comparison would print raw bytes instead of the addresses.
std::ostream& operator<<(std::ostream& out, const Urls& urls) {
  return out << "{" << urls.login << ", " << urls.air << ", " << urls.ad << ", " << urls.pmid
             << "}";
}

Urls UrlsOf(const LauncherProfile& profile) {
  return {profile.LoginUrl, profile.AirLoginUrl, profile.AdUrl, profile.Pmid};
}

TEST(ApplyBuiltInSetup, OverridesOnlyWithNonEmptyValues) {
  const Urls built_in = UrlsOf(MakeProfile());
  const struct {
    const char* name;
    // nullopt means no resource at all, while an empty string is a resource without content; both
    // must leave the defaults alone.
    std::optional<std::string> text;
    Urls expected;
  } cases[] = {
      {"no resource", std::nullopt, built_in},
      {"empty resource", "", built_in},
      {"no [setup]", "[iesetup]\r\nx=1\r\n", built_in},
      {"all four",
       "[SETUP]\r\nPM=http://a/\r\nairpm=http://b/\r\nadurl=http://c/\r\npmid=77\r\n",
       {"http://a/", "http://b/", "http://c/", "77"}},
      {"empty values keep the member",
       "[setup]\npm=\nairpm=  \nadurl=http://c/\n",
       {built_in.login, built_in.air, "http://c/", built_in.pmid}},
      {"file-only keys ignored", "[setup]\r\npm_1=http://once/\r\nrun_1=1\r\n", built_in},
  };
  for (const auto& c : cases) {
    FakeResources resources;
    if (c.text) {
      // The name is in capitals here and in small letters in the layout test, and the text has to
      // be found both times.
      resources = FakeResources{{"MEMCONFIG", *c.text}};
    }
    LauncherProfile profile = MakeProfile();
    ApplyBuiltInSetup(profile, resources);
    // A value of blanks counts as empty: "airpm=  " keeps the default AIR page while adurl in the
    // same section is replaced. Keys such as pm_1 and run_1 have no effect from the resource.
    EXPECT_EQ(UrlsOf(profile), c.expected) << c.name;
  }
}

// A value must be a number as a whole: 0x10 gives 16 and -5 stays -5, but 12px gives 0, not 12.
// Section and key names match in any case, and minx is ignored because it stands under [other].
TEST(ReadLayout, CountsWhatIsNotAnIntegerAsZero) {
  const FakeResources resources{
      {"memconfig", "[IESETUP]\nx=0x10\ny=abc\nw=\nh=12px\nverx=-5\nCLOSEX=7\n[other]\nminx=9\n"}};
  // Filled by position: 16 is x, -5 is verx and 7 is CLOSEX. The zeros cover both unreadable
  // values, such as y=abc, and keys that are absent.
  const LoginLayout expected{16, 0, 0, 0, -5, 0, 7, 0, 0, 0};
  EXPECT_EQ(ReadLayout(resources), expected);
  EXPECT_EQ(ReadLayout(FakeResources{}), LoginLayout{});
  EXPECT_EQ(BuiltInConfigText(FakeResources{}), "");
}

// Inserted text is not scanned again. A MAC of "{@mac}" therefore ends as "a?m={@mac}"; a search
// restarting from the front would never finish. Incomplete markers such as "{@ma}" stay, an empty
// MAC just removes its marker, and non-ASCII bytes around a marker survive the case-insensitive
// search.
TEST(ExpandPlaceholders, ReplacesEveryOccurrenceIgnoringCase) {
  const struct {
    const char* url;
    const char* mac;
    const char* pmid;
    const char* expected;
  } cases[] = {
      {"a?m={@mac}&n={@mac}", "M1", "P", "a?m=M1&n=M1"},
      {"a?m={@MAC}&p={@PmId}", "M1", "P", "a?m=M1&p=P"},
      {"a?m={@mac}", "", "P", "a?m="},
      {"a?m={@mac}", "{@mac}", "P", "a?m={@mac}"},
      {"a?p={@pmid}{@pmid}", "M", "{@pmid}", "a?p={@pmid}{@pmid}"},
      {"a?m={@ma}c{@mac", "M", "P", "a?m={@ma}c{@mac"},
      {"", "M", "P", ""},
      {"\xE5\x8C\xBA{@mac}\xE5\x8C\xBA", "M", "P",
       "\xE5\x8C\xBA"
       "M"
       "\xE5\x8C\xBA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandPlaceholders(c.url, c.mac, c.pmid), c.expected) << c.url;
  }
}

// One start against a configuration file in a real client folder.
struct ConfigFileCase {
  const char* name;
  bool maker_folder_mode;
  std::optional<std::string> file;  // nullopt: no file before the start
  Urls expected;
  std::optional<std::string> file_after;  // nullopt: still no file
};

// Covers the profile and the file together. pm_1 replaces the login page for one start unless
// run_1 reads as zero, and run_1 is then stored as 0. Missing or empty keys are filled from the
// profile, and lines are written with CRLF even if they were read with LF.
TEST(ApplyConfigFile, AppliesFilePlaceholdersAndTheOneShotPage) {
  // What the MakeProfile addresses become once kMac and the default pmid of 0 are put in.
  const std::string login = "http://login/pm.php?mac=00-1A-2B-3C-4D-5E&pmid=0";
  const std::string ad = "http://login/ad.php?m=00-1A-2B-3C-4D-5E";
  const std::string air = "http://login/air.php";
  // Defaults go into the file with their markers intact, so a later start can expand them with its
  // own MAC and pmid. Absent keys are added in this order at the end of [setup], ahead of any
  // following section.
  const std::string written_defaults =
      "pm=http://login/pm.php?mac={@mac}&pmid={@pmid}\r\n"
      "airpm=http://login/air.php\r\n"
      "adurl=http://login/ad.php?m={@MAC}\r\n"
      "pmid=0\r\n";
  const ConfigFileCase cases[] = {
      {"no file, maker folder off: nothing created",
       false,
       std::nullopt,
       {login, air, ad, "0"},
       std::nullopt},
      {"no file, maker folder on: created, page opens as usual",
       true,
       std::nullopt,
       {login, air, ad, "0"},
       "[setup]\r\n" + written_defaults +
           "run_1=0\r\n"
           "pm_1=http://login/pm.php?mac={@mac}&pmid={@pmid}\r\n"},
      {"one-shot page opens once and the switch is spent",
       false,
       "[setup]\r\npm_1=http://once/\r\nrun_1=1\r\n",
       {"http://once/", air, ad, "0"},
       "[setup]\r\npm_1=http://once/\r\nrun_1=0\r\n" + written_defaults},
      {"spent switch keeps the file's page",
       false,
       "[setup]\r\npm=http://file/\r\nrun_1=0\r\npm_1=http://once/\r\n",
       {"http://file/", air, ad, "0"},
       "[setup]\r\npm=http://file/\r\nrun_1=0\r\npm_1=http://once/\r\n"
       "airpm=http://login/air.php\r\nadurl=http://login/ad.php?m={@MAC}\r\npmid=0\r\n"},
      {"missing run_1 counts as set",
       false,
       "[setup]\npm_1=http://once/\n",
       {"http://once/", air, ad, "0"},
       "[setup]\r\npm_1=http://once/\r\n" + written_defaults + "run_1=0\r\n"},
      {"run_1 that is not a number counts as set",
       false,
       "[setup]\npm_1=http://once/\nrun_1=yes\n",
       {"http://once/", air, ad, "0"},
       "[setup]\r\npm_1=http://once/\r\nrun_1=0\r\n" + written_defaults},
      {"hexadecimal zero is off",
       false,
       "[setup]\npm_1=http://once/\nrun_1=0x0\n",
       {login, air, ad, "0"},
       "[setup]\r\npm_1=http://once/\r\nrun_1=0\r\n" + written_defaults},
      {"pm_1 is expanded for use and kept unexpanded in the file",
       false,
       "[setup]\r\npmid=88\r\npm_1=http://once/?p={@PMID}&m={@mac}\r\nrun_1=1\r\n",
       {"http://once/?p=88&m=00-1A-2B-3C-4D-5E", air, ad, "88"},
       "[setup]\r\npmid=88\r\npm_1=http://once/?p={@PMID}&m={@mac}\r\nrun_1=0\r\n"
       "pm=http://login/pm.php?mac={@mac}&pmid={@pmid}\r\nairpm=http://login/air.php\r\n"
       "adurl=http://login/ad.php?m={@MAC}\r\n"},
      {"empty values do not clear the members; other lines survive",
       false,
       "; operator notes\r\n[setup]\r\npm=\r\nadurl=\r\npmid=5\r\nrun_1=0\r\n[extra]\r\nk=v\r\n",
       {"http://login/pm.php?mac=00-1A-2B-3C-4D-5E&pmid=5", air, ad, "5"},
       "; operator notes\r\n[setup]\r\npm=http://login/pm.php?mac={@mac}&pmid={@pmid}\r\n"
       "adurl=http://login/ad.php?m={@MAC}\r\npmid=5\r\nrun_1=0\r\n"
       "airpm=http://login/air.php\r\n"
       "pm_1=http://login/pm.php?mac={@mac}&pmid={@pmid}\r\n[extra]\r\nk=v\r\n"},
  };
  for (const auto& c : cases) {
    // A new folder for each row, since the call writes into it and a leftover file would change
    // the next row's start.
    TempFolder client;
    if (c.file) {
      client.Write(kFile, *c.file);
    }
    LauncherProfile profile = MakeProfile(c.maker_folder_mode);
    ApplyConfigFile(profile, client.Path(), kMac);
    EXPECT_EQ(UrlsOf(profile), c.expected) << c.name;
    if (c.file_after) {
      EXPECT_EQ(client.Read(kFile), *c.file_after) << c.name;
    } else {
      // With the maker folder off, a missing file must stay missing, not turn up empty.
      EXPECT_FALSE(std::filesystem::exists(client.File(kFile))) << c.name;
    }
  }
}

// Only the file links the two starts. The first call spends run_1, so the second, with the same
// folder and a fresh profile, falls back to pm.
TEST(ApplyConfigFile, ASecondStartAfterTheOneShotUsesTheFilesPage) {
  TempFolder client;
  client.Write(kFile, "[setup]\r\npm=http://file/\r\npm_1=http://once/\r\nrun_1=1\r\n");
  LauncherProfile first = MakeProfile();
  ApplyConfigFile(first, client.Path(), kMac);
  EXPECT_EQ(first.LoginUrl, "http://once/");
  LauncherProfile second = MakeProfile();
  ApplyConfigFile(second, client.Path(), kMac);
  EXPECT_EQ(second.LoginUrl, "http://file/");
}

// Expansion must not depend on the file: whatever keeps it from being used, no raw marker may
// remain in the addresses. The empty MAC makes the markers vanish, leaving "mac=" and "m=".
TEST(ApplyConfigFile, StillExpandsWhenTheFileCannotBeUsed) {
  const Urls expanded{"http://login/pm.php?mac=&pmid=0", "http://login/air.php",
                      "http://login/ad.php?m=", "0"};
  {
    LauncherProfile profile = MakeProfile();
    ApplyConfigFile(profile, "", "");
    EXPECT_EQ(UrlsOf(profile), expanded) << "no client folder";
  }
  {
    TempFolder client;
    // A folder under the file's name can be neither read nor written as a file, and the last check
    // makes sure it is not removed to make room.
    std::filesystem::create_directory(client.File(kFile));
    LauncherProfile profile = MakeProfile();
    ApplyConfigFile(profile, client.Path(), "");
    EXPECT_EQ(UrlsOf(profile), expanded) << "a folder in place of the file";
    EXPECT_TRUE(std::filesystem::is_directory(client.File(kFile)));
  }
  {
    TempFolder client;
    LauncherProfile profile = MakeProfile();
    ApplyConfigFile(profile, client.Path() + "missing/", "");
    EXPECT_EQ(UrlsOf(profile), expanded) << "client folder not created";
  }
}

TEST(ApplyConfigFile, AFileOthersCouldHaveWrittenSteersNothing) {
  // Sets pm as well as a live one-shot page, so reading either key would show in LoginUrl.
  const std::string planted = "[setup]\r\npm=http://planted/\r\npm_1=http://once/\r\nrun_1=1\r\n";
  struct Case {
    const char* name;
    // Plants the file in its own function returning void, as ASSERT_EQ inside it requires.
    std::function<void(TempFolder&)> plant;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"writable by everyone",
       [&](TempFolder& client) {
         client.Write(kFile, planted);
         // Grants write access to everyone, which is enough for refusal although the test's own
         // account still owns the file.
         std::filesystem::permissions(client.File(kFile), std::filesystem::perms::all);
       },
       "can be written by other users"},
      {"a link to a file elsewhere",
       [&](TempFolder& client) {
         // The target is an ordinary file of the same account, so the link itself is the only
         // ground for refusal.
         client.Write("elsewhere.ini", planted);
         std::filesystem::create_symlink(client.File("elsewhere.ini"), client.File(kFile));
       },
       "is a symbolic link"},
      {"another account's file",
       [&](TempFolder& client) {
         client.Write(kFile, planted);
         if (geteuid() == 0) {
           ASSERT_EQ(chown(client.File(kFile).c_str(), 4242, 4242), 0);
         }
       },
       "belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without root the planted file would still belong to the current user, be accepted, and make
    // the expectations fail for the wrong reason.
    if (c.reason == "belongs to another user" && geteuid() != 0) {
      continue;  // only the system's account can give a file away
    }
    TempFolder client;
    TempFolder logs;
    // Has to exist before ApplyConfigFile runs so that the message is caught. The log lives in its
    // own folder, apart from the client's files.
    testing::ScopedLogFile log(logs.File("log.txt"));
    c.plant(client);
    LauncherProfile profile = MakeProfile();
    ApplyConfigFile(profile, client.Path(), kMac);
    EXPECT_EQ(profile.LoginUrl, "http://login/pm.php?mac=00-1A-2B-3C-4D-5E&pmid=0");
    // An ignored file is not completed either: run_1 stays 1 and no defaults are added. For the
    // link, this reads the target through it.
    EXPECT_EQ(client.Read(kFile), planted) << "left as it was";
    // ElementsAre demands exactly one message, naming the full path and the reason.
    EXPECT_THAT(testing::LoggedTexts(logs.File("log.txt")),
                ElementsAre("config file " + client.File(kFile) + " ignored: " + c.reason));
  }
}

// One AIR-edition pass after ApplyConfigFile.
struct AirCase {
  const char* name;
  // Whether the profile's AirClientExe exists in the program folder, which is separate from the
  // client folder.
  bool air_client_present;
  // Replaces the default login page. When it is empty, the built-in AIR page is used even without
  // an AIR client, and the file is not opened.
  std::string login_url;
  bool maker_folder_mode;
  std::optional<std::string> file;
  std::string expected_login;
  std::optional<std::string> file_after;
};

// Unlike ApplyConfigFile, this pass takes airpm literally: {@mac} remains in LoginUrl, and pm_1
// and run_1 are neither used nor changed.
TEST(ApplyAirConfig, UsesTheAirPageAsStored) {
  const std::string stored =
      "[setup]\r\nairpm=http://air/?m={@mac}\r\npm_1=http://once/\r\nrun_1=1\r\n";
  // Only pm, adurl and pmid are added, since airpm is already there. The new pm is the login page
  // as it was before the AIR page took its place.
  const std::string written =
      "[setup]\r\nairpm=http://air/?m={@mac}\r\npm_1=http://once/\r\nrun_1=1\r\n"
      "pm=http://login/\r\nadurl=http://login/ad.php?m={@MAC}\r\npmid=0\r\n";
  const AirCase cases[] = {
      {"no AIR client, login page set: nothing changes", false, "http://login/", true, stored,
       "http://login/", stored},
      {"no AIR client, no login page: built-in AIR page, file unread", false, "", true, stored,
       "http://login/air.php", stored},
      {"AIR client beside the program: the file's page, placeholders and one-shot untouched", true,
       "http://login/", false, stored, "http://air/?m={@mac}", written},
      {"AIR client, no file, maker folder off: built-in AIR page, no file", true, "http://login/",
       false, std::nullopt, "http://login/air.php", std::nullopt},
      {"AIR client, no file, maker folder on: file created", true, "http://login/", true,
       std::nullopt, "http://login/air.php",
       "[setup]\r\npm=http://login/\r\nairpm=http://login/air.php\r\n"
       "adurl=http://login/ad.php?m={@MAC}\r\npmid=0\r\n"},
  };
  for (const auto& c : cases) {
    TempFolder program;
    TempFolder client;
    if (c.air_client_present) {
      // An empty file will do, as only its presence counts.
      program.Write("ybupdatezur", "");
    }
    if (c.file) {
      client.Write(kFile, *c.file);
    }
    LauncherProfile profile = MakeProfile(c.maker_folder_mode);
    profile.LoginUrl = c.login_url;
    ApplyAirConfig(profile, client.Path(), program.Path());
    EXPECT_EQ(profile.LoginUrl, c.expected_login) << c.name;
    if (c.file_after) {
      EXPECT_EQ(client.Read(kFile), *c.file_after) << c.name;
    } else {
      EXPECT_FALSE(std::filesystem::exists(client.File(kFile))) << c.name;
    }
  }
}

// The switch to the AIR page depends on the AIR client alone. With a folder in place of the file,
// or no client folder given, the built-in address is used.
TEST(ApplyAirConfig, SwitchesToTheAirPageWhenTheFileCannotBeUsed) {
  TempFolder program;
  program.Write("ybupdatezur", "");
  TempFolder client;
  std::filesystem::create_directory(client.File(kFile));
  LauncherProfile profile = MakeProfile();
  ApplyAirConfig(profile, client.Path(), program.Path());
  EXPECT_EQ(profile.LoginUrl, "http://login/air.php");

  LauncherProfile without_client_folder = MakeProfile();
  ApplyAirConfig(without_client_folder, "", program.Path());
  EXPECT_EQ(without_client_folder.LoginUrl, "http://login/air.php");
}

}  // namespace
}  // namespace gamelogin
