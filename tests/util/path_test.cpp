#include "util/path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gamelogin {
namespace {

TEST(PathHelpers, FoldersAndTrailingSlashes) {
  struct Case {
    std::string path;
    std::string without_slashes;
    std::string parent;
    std::string folder_with_slash;
    std::string file_name;
  };
  const std::vector<Case> cases = {
      {"/opt/quorix/gamelogin", "/opt/quorix/gamelogin", "/opt/quorix", "/opt/quorix/",
       "gamelogin"},
      {"/gamelogin", "/gamelogin", "/", "/", "gamelogin"},
      {"gamelogin", "gamelogin", "", "", "gamelogin"},
      {"/home/bob//", "/home/bob", "/home/bob/", "/home/bob//", ""},
      {"/", "/", "/", "/", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WithoutTrailingSlashes(c.path), c.without_slashes);
    EXPECT_EQ(ParentFolder(c.path), c.parent);
    EXPECT_EQ(FolderWithSlash(c.path), c.folder_with_slash);
    EXPECT_EQ(FileNameOf(c.path), c.file_name);
  }
}

}  // namespace
}  // namespace gamelogin
