// folders_test.cpp: how a folder is named in its folder list however its path is written, and a root's list.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/folders.h"
#include "support/test_support.h"

namespace kvx {
namespace {

TEST(FoldersTest, AFolderIsNamedByItsCleanFullPathHoweverItIsWritten) {
  test::TempFolder temp;
  std::filesystem::create_directory(temp.Path() / "sub");
  const std::string here = temp.Path().string();
  const struct {
    const char* name;
    std::string path;
  } cases[] = {{"AsItIs", here},
               {"TrailingSeparator", here + "/"},
               {"DoubledSeparator", temp / "sub" + "//.."},
               {"DotInside", here + "/./"},
               {"UpFromASubfolder", temp / "sub" + "/.."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FolderEntry> entries = ReadFolder(c.path);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (FolderEntry{here, here}));
    EXPECT_EQ(entries[1], (FolderEntry{"..", temp.Path().parent_path().string()}));
    EXPECT_EQ(entries[2], (FolderEntry{"sub", temp / "sub"}));
  }
}

TEST(FoldersTest, ARootHasNoParentEntry) {
  const std::string root = std::filesystem::temp_directory_path().root_path().string();
  const std::vector<FolderEntry> entries = ReadFolder(root);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries[0], (FolderEntry{root, root}));
  for (const FolderEntry& entry : entries) EXPECT_NE(entry.text, "..");
}

}  // namespace
}  // namespace kvx
