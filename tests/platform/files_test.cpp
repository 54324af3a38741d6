// files_test.cpp: numbered text files: line ends, end of file, lengths, writes and their error numbers.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "support/test_support.h"

namespace kvx {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LinesCase& c, std::ostream* os) {
  *os << c.name;
}

class LineInputTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(LineInputTest, ReadsLinesAsWritten) {
  TempFolder folder;
  WriteBytes(folder.Path() / "f.txt", GetParam().bytes);
  TextFiles files([&] { return folder.Text(); });
  files.Open(1, "f.txt", FileMode::Input);
  std::vector<std::string> lines;
  while (!files.Eof(1)) lines.push_back(files.LineInput(1));
  EXPECT_EQ(lines, GetParam().lines);
  // The whole-file reader gives the same lines.
  EXPECT_EQ(files.ReadLines("f.txt", SIZE_MAX), GetParam().lines);
  EXPECT_THROW(
      {
        try {
          files.LineInput(1);
        } catch (const RunTimeError& e) {
          EXPECT_EQ(e.number, err::InputPastEnd);
          throw;
        }
      },
      RunTimeError);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LineInputTest,
    ::testing::Values(
        LinesCase{"CrLf", "ab\r\ncd\r\n", {"ab", "cd"}}, LinesCase{"CrAlone", "ab\rcd\r", {"ab", "cd"}},
        LinesCase{"LoneLfIsACharacter", "ab\ncd\r\nef", {"ab\ncd", "ef"}},
        LinesCase{"LastLineWithoutEnd", "ab\r\ncd", {"ab", "cd"}},
        LinesCase{"EmptyLines", "\r\n\r\nx\r\n", {"", "", "x"}},
        LinesCase{"CrThenCrLf", "a\r\r\nb\r\n", {"a", "", "b"}}, LinesCase{"EmptyFile", "", {}},
        // A Linux editor's file: no CR anywhere, so each LF ends its line.
        LinesCase{"LfOnly", "ab\ncd\n\nef", {"ab", "cd", "", "ef"}},
        LinesCase{"OneCrMakesLfACharacter", "ab\ncd\nef\r", {"ab\ncd\nef"}},
        // A carriage return that ends a block of the reader, its line feed beginning the next.
        LinesCase{"CrLfAcrossABlock", std::string(65535, 'a') + "\r\nb\r\n", {std::string(65535, 'a'), "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFilesTest, WritesWithAndWithoutLineEnds) {
  TempFolder folder;
  TextFiles files([&] { return folder.Text(); });
  files.Open(2, "out.txt", FileMode::Output);
  files.Print(2, "##");
  files.Print(2, "**", false);
  files.Print(2, "5\t4");
  EXPECT_EQ(files.Lof(2), 11);
  // Nothing has its name until it is closed.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out.txt"));
  files.Close(2);
  EXPECT_FALSE(files.IsOpen(2));
  EXPECT_EQ(ReadBytes(folder.Path() / "out.txt"), "##\r\n**5\t4\r\n");
  // Closing all is what a failure does: a file being written is dropped, the old one kept.
  files.Open(2, "out.txt", FileMode::Output);
  files.Print(2, "cut");
  files.CloseAll();
  EXPECT_EQ(ReadBytes(folder.Path() / "out.txt"), "##\r\n**5\t4\r\n");
  EXPECT_TRUE(test::TemporariesIn(folder.Path()).empty());
}

TEST(TextFilesTest, FailuresCarryTheirNumbers) {
  TempFolder folder;
  TextFiles files([&] { return folder.Text(); });
  auto numberOf = [](auto&& action) {
    try {
      action();
    } catch (const RunTimeError& e) {
      return e.number;
    }
    return 0;
  };
  EXPECT_EQ(numberOf([&] { files.Open(1, "missing.txt", FileMode::Input); }), err::FileNotFound);
  EXPECT_EQ(numberOf([&] { files.Open(1, folder / "no/such/x.txt", FileMode::Output); }), err::PathNotFound);
  EXPECT_EQ(numberOf([&] { files.LineInput(3); }), err::BadFileNameOrNumber);
  files.Open(1, "a.txt", FileMode::Output);
  EXPECT_EQ(numberOf([&] { files.Open(1, "b.txt", FileMode::Output); }), err::FileAlreadyOpen);
  EXPECT_EQ(numberOf([&] { files.FileLen("missing.txt"); }), err::FileNotFound);
}

TEST(TextFilesTest, LengthAndDateOfAFile) {
  TempFolder folder;
  WriteBytes(folder.Path() / "f.txt", "123456789\r\n");
  TextFiles files([&] { return folder.Text(); });
  EXPECT_EQ(files.FileLen("f.txt"), 11);
  // Just written: its date is today's, as the host's clock gives it.
  EXPECT_EQ(DateText(files.FileModified("f.txt")), DateText(SystemNow()));
}

// Kept in memory, every way of writing a file leaves the disk as it was; reads find memory's files first and
// the disk's where memory knows nothing of the name, and a file removed in memory hides the disk's.
TEST(TextFilesTest, FilesKeptInMemoryLeaveTheDiskAlone) {
  TempFolder folder;
  WriteBytes(folder.Path() / "disk.txt", "on disk\r\n");
  WriteBytes(folder.Path() / "gone.txt", "gone\r\n");
  TextFiles files([&] { return folder.Text(); });
  files.KeepInMemory();

  files.Open(1, "out.txt", FileMode::Output);
  files.Print(1, "first");
  files.Print(1, "sec", false);
  EXPECT_EQ(files.Lof(1), 10);
  files.Close(1);
  EXPECT_EQ(files.ReadLines("out.txt", SIZE_MAX), (std::vector<std::string>{"first", "sec"}));
  files.Open(2, "out.txt", FileMode::Binary);
  EXPECT_EQ(files.Lof(2), 10);
  files.CloseAll();

  files.ReplaceWhole("whole.txt", {"a", "b"});
  EXPECT_EQ(files.FileLen("whole.txt"), 6);
  EXPECT_FALSE(files.WriteNew("whole.txt", {"c"}));
  EXPECT_FALSE(files.CreateNew("disk.txt"));
  EXPECT_TRUE(files.WriteNew("new.txt", {"n"}));
  files.Rename("disk.txt", "moved.txt");
  EXPECT_FALSE(files.Exists("disk.txt"));
  EXPECT_EQ(files.ReadLines("moved.txt", SIZE_MAX), std::vector<std::string>{"on disk"});
  files.Remove("gone.txt");
  EXPECT_FALSE(files.Exists("gone.txt"));
  for (const char* name : {"gone.txt", "disk.txt"}) {
    SCOPED_TRACE(name);
    try {
      files.Open(3, name, FileMode::Input);
      ADD_FAILURE() << "opened";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number, err::FileNotFound);
    }
  }
  files.Store("lf.txt", "one\ntwo\n");
  files.Open(4, "lf.txt", FileMode::Input);
  EXPECT_EQ(files.LineInput(4), "one");
  EXPECT_EQ(files.LineInput(4), "two");
  EXPECT_TRUE(files.Eof(4));
  files.Close(4);
  EXPECT_EQ(DateText(files.FileModified("new.txt")), DateText(SystemNow()));

  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"disk.txt", "gone.txt"}));
  EXPECT_EQ(ReadBytes(folder.Path() / "disk.txt"), "on disk\r\n");
}

// A new file written whole, never over one that is there.
TEST(TextFilesTest, WriteNewNeverOverwrites) {
  TempFolder folder;
  TextFiles files([&] { return folder.Text(); });
  EXPECT_TRUE(files.WriteNew("n.txt", {"1", "2"}));
  EXPECT_FALSE(files.WriteNew("n.txt", {"3"}));
  EXPECT_EQ(ReadBytes(folder.Path() / "n.txt"), "1\r\n2\r\n");
}

TEST(DateTimeTextTest, TwoDigitFieldsWhateverTheLocale) {
  EXPECT_EQ(DateText({2006, 3, 29, 14, 5, 9}), "03-29-2006");
  EXPECT_EQ(TimeText({2006, 3, 29, 14, 5, 9}), "14:05:09");
  EXPECT_EQ(TimeText({2006, 12, 1, 0, 0, 0}), "00:00:00");
}

TEST(RandomSourceTest, SameSequenceEveryRunAndInRange) {
  RandomSource a, b;
  for (int i = 0; i < 1000; ++i) {
    const float x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_GE(x, 0.0f);
    EXPECT_LT(x, 1.0f);
  }
}

}  // namespace
}  // namespace kvx
