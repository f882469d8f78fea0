/*
 * Checks that writing a desktop entry replaces an older file completely, sets its permissions and
 * leaves no second file in the folder. It also checks that a directory at the target path makes
 * the write throw.
 */
#include "platform/linux/linux_desktop_entries.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "fakes/temp_folder.h"

namespace gamelogin {
namespace {

TEST(LinuxDesktopEntries, WritesAnExecutableEntryInPlaceOfTheOldOne) {
  testing::TempFolder desktop;
  const std::string entry = desktop.File("Qelmara.desktop");
  desktop.Write("Qelmara.desktop", "old");

  LinuxDesktopEntries().Write(entry, "[Desktop Entry]\n");

  EXPECT_EQ(desktop.Read("Qelmara.desktop"), "[Desktop Entry]\n");
  struct stat info {};
  ASSERT_EQ(::stat(entry.c_str(), &info), 0);
  // The mask drops the file type bits. 0755 lets the owner write and everyone read and execute.
  EXPECT_EQ(info.st_mode & 0777, 0755u);
  // A helper file left over from the write would make this count 2.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(desktop.Path())) {
    ++files;
  }
  EXPECT_EQ(files, 1u) << "nothing is left beside the entry";
}

TEST(LinuxDesktopEntries, AFolderInTheEntrysPlaceCannotBeReplaced) {
  testing::TempFolder desktop;
  std::filesystem::create_directories(desktop.File("Qelmara.desktop"));
  EXPECT_THROW(LinuxDesktopEntries().Write(desktop.File("Qelmara.desktop"), "x"),
               std::runtime_error);
}

}  // namespace
}  // namespace gamelogin
