/*
 * Runs one table of paths through four string helpers that strip trailing slashes or split a path
 * at its last slash.
 */
#include "util/path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gamelogin {
namespace {

// Only WithoutTrailingSlashes looks past trailing slashes: for "/home/bob//" the split falls at
// the very last one, so the file name is empty and the parent keeps a slash. The root stays "/".
TEST(PathHelpers, FoldersAndTrailingSlashes) {
  struct Case {
    std::string path;
    std::string withoutSlashes;
    std::string parent;
    std::string folderWithSlash;
    std::string fileName;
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
    EXPECT_EQ(WithoutTrailingSlashes(c.path), c.withoutSlashes);
    EXPECT_EQ(ParentFolder(c.path), c.parent);
    EXPECT_EQ(FolderWithSlash(c.path), c.folderWithSlash);
    EXPECT_EQ(FileNameOf(c.path), c.fileName);
  }
}

}  // namespace
}  // namespace gamelogin
