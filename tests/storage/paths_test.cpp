// paths_test.cpp: names beyond ASCII through the file system and back, the case fold of such names under any
// locale, and the drives the host lists.
#include <algorithm>
#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/paths.h"
#include "storage/files.h"
#include "storage/utf8_paths.h"
#include "support/test_support.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;

// "É", "é" and "€" in UTF-8, spelled out so the test does not depend on how its own source is read.
const std::string kE = "\xC3\x89", ke = "\xC3\xA9", kEuro = "\xE2\x82\xAC";

TEST(Utf8PathsTest, NamesBeyondAsciiAreTheFileSystemsNamesBothWays) {
  test::TempFolder temp;
  const std::vector<std::string> names{"Sudoku" + kE + "t" + ke + "-n20.txt", kEuro + "uro", kE + "t" + ke};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Utf8Text(Utf8Path(name)), name);
    test::WriteBytes(temp.Path() / Utf8Path(name), name);
  }
  std::vector<std::string> listed;
  for (const auto& entry : fs::directory_iterator(temp.Path()))
    listed.push_back(Utf8Text(entry.path().filename()));
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(listed, sorted);
#ifdef _WIN32
  EXPECT_EQ(Utf8Path(kE + "t" + ke).native(), L"\u00C9t\u00E9");
  // Bytes that are no part of UTF-8 name no file here: they become U+FFFD instead of throwing.
  EXPECT_EQ(Utf8Path("a\xFF").native(), L"a\uFFFD");
#else
  // Names are bytes here, UTF-8 or not.
  EXPECT_EQ(Utf8Path("a\xFF").native(), "a\xFF");
  EXPECT_EQ(Utf8Text(Utf8Path("a\xFF")), "a\xFF");
#endif
}

TEST(Utf8PathsTest, TextFilesReachNamesBeyondAsciiInAFolderBeyondAscii) {
  test::TempFolder temp;
  const std::string folder = temp / (kE + "t" + ke);
  fs::create_directory(Utf8Path(folder));
  const std::string name = "Sudoku" + kE + "t" + ke + "-n20.txt", other = kEuro + ".txt";
  TextFiles files([&] { return folder; });
  EXPECT_EQ(files.Resolve(name), paths::Join(folder, name));
  files.ReplaceWhole(name, {"one", "two"}, FileKind::Result);
  EXPECT_EQ(test::ReadBytes(Utf8Path(folder) / Utf8Path(name)), "one\r\ntwo\r\n");
  EXPECT_TRUE(files.Exists(name));
  EXPECT_EQ(files.FileLen(name), 10);
  EXPECT_GE(files.FileModified(name).year, 2020);
  files.Open(1, name, FileMode::Input);
  EXPECT_EQ(files.Lof(1), 10);
  EXPECT_EQ(files.LineInput(1), "one");
  files.Close(1);
  EXPECT_FALSE(files.CreateNew(name));
  EXPECT_TRUE(files.CreateNew(other));
  files.Remove(other);
  files.Rename(name, other);
  EXPECT_FALSE(files.Exists(name));
  EXPECT_EQ(files.ReadLines(paths::Join(folder, other), 5, SIZE_MAX),
            (std::vector<std::string>{"one", "two"}));
}

// The locale as it was, put back at the end.
class LocaleTest : public ::testing::Test {
 protected:
  ~LocaleTest() override { std::setlocale(LC_ALL, saved_.c_str()); }

 private:
  std::string saved_ = std::setlocale(LC_ALL, nullptr);
};

TEST_F(LocaleTest, CaseFoldsAsciiLettersOnlyWhateverTheLocale) {
  // The person's own locale, UTF-8 ones, and single-byte ones where a locale's toupper changes the bytes of
  // UTF-8 characters; a locale the host lacks is left out.
  const std::vector<const char*> locales{"C", "", "C.UTF-8", "en_US.UTF-8", ".1252", "en_US.ISO-8859-1"};
  const std::string name = "Sudoku" + kE + "t" + ke + " " + kEuro + "-n20.txt";
  int tried = 0;
  for (const char* locale : locales) {
    SCOPED_TRACE(std::string("locale \"") + locale + "\"");
    if (std::setlocale(LC_ALL, locale) == nullptr) continue;
    ++tried;
    EXPECT_EQ(paths::Upper(name), "SUDOKU" + kE + "T" + ke + " " + kEuro + "-N20.TXT");
    EXPECT_EQ(paths::Lower(name), "sudoku" + kE + "t" + ke + " " + kEuro + "-n20.txt");
    // Every byte: letters A to Z and a to z swap, nothing else moves.
    std::string bytes, upper, lower;
    for (int b = 0; b < 256; ++b) {
      bytes.push_back(static_cast<char>(b));
      upper.push_back(static_cast<char>(b >= 'a' && b <= 'z' ? b - 32 : b));
      lower.push_back(static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b));
    }
    EXPECT_EQ(paths::Upper(bytes), upper);
    EXPECT_EQ(paths::Lower(bytes), lower);
  }
  EXPECT_GE(tried, 1) << "\"C\" is always there";
}

// A name is shown with each control character by its code, and every other byte as it is, letters beyond
// ASCII included.
TEST(PathsTest, ControlCharactersInANameAreShownByTheirCode) {
  const struct {
    const char* name;
    std::string text, shown;
  } cases[] = {
      {"Plain", "Sudoku1.txt", "Sudoku1.txt"},
      {"TitleAndClear", "a\x1B]0;T\x07\x1B[2J", "a<byte 0x1B>]0;T<byte 0x07><byte 0x1B>[2J"},
      {"CarriageReturnAndLineFeed", "a\rb\nc", "a<byte 0x0D>b<byte 0x0A>c"},
      {"DeleteAndNul", std::string("x\x7Fy\0", 4), "x<byte 0x7F>y<byte 0x00>"},
      {"BeyondAscii", "\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(paths::Shown(c.text), c.shown);
  }
}

TEST(PathsTest, DriveRootsAreTheDrivesTheSystemLists) {
  const std::vector<std::string> roots = paths::DriveRoots();
  const std::string temp = paths::RootOf(Utf8Text(fs::temp_directory_path()));
#ifdef _WIN32
  ASSERT_FALSE(roots.empty());
  for (const std::string& root : roots) {
    SCOPED_TRACE(root);
    ASSERT_EQ(root.size(), 3u);
    EXPECT_TRUE(root[0] >= 'A' && root[0] <= 'Z');
    EXPECT_EQ(root.substr(1), ":\\");
  }
  EXPECT_TRUE(std::is_sorted(roots.begin(), roots.end()));
  // The temporary folder's drive is there, however its letter is written.
  EXPECT_NE(std::find_if(roots.begin(), roots.end(),
                         [&](const std::string& r) { return paths::SameName(r, temp); }),
            roots.end());
#else
  EXPECT_EQ(roots, std::vector<std::string>{"/"});
  EXPECT_EQ(temp, "/");
#endif
}

}  // namespace
}  // namespace kvx
