// files_test.cpp: numbered text files: line ends, end of file, lengths, writes and their error numbers.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "base/errors.h"
#include "storage/files.h"
#include "storage/temporaries.h"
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
  EXPECT_EQ(files.ReadLines("f.txt", SIZE_MAX, SIZE_MAX), GetParam().lines);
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
        LinesCase{"CrLfAcrossABlock", std::string(65535, 'a') + "\r\nb\r\n", {std::string(65535, 'a'), "b"}},
        // The file's first carriage return comes after the reader's first block: its line feeds are
        // characters all the same.
        LinesCase{"FirstCrAfterTheFirstBlock",
                  "ab\ncd\n" + std::string(70000, 'x') + "\r\nz",
                  {"ab\ncd\n" + std::string(70000, 'x'), "z"}},
        // A byte order mark, as an editor may save a file with, is no part of the first line.
        LinesCase{"ByteOrderMark",
                  "\xEF\xBB\xBF"
                  "ab\r\ncd\r\n",
                  {"ab", "cd"}},
        LinesCase{"ByteOrderMarkLfOnly",
                  "\xEF\xBB\xBF"
                  "ab\ncd\n",
                  {"ab", "cd"}},
        LinesCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}},
        LinesCase{"ByteOrderMarkOnlyAtTheStart",
                  "ab\r\n\xEF\xBB\xBF"
                  "cd\r\n",
                  {"ab",
                   "\xEF\xBB\xBF"
                   "cd"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Collections and grids as the world writes them: any line end, each line numbered once.
TEST(LineReaderTest, AnyLineEndCountsEachLineOnce) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"CrLf", "a\r\nb\r\n\r\nc\r\n", {"a", "b", "", "c"}},
      {"Mixed", "a\nb\rc\r\nd", {"a", "b", "c", "d"}},
      // The second line feed ends an empty line of its own, and the lines after it keep their numbers.
      {"CrLfLf", "a\r\n\nb\r\n\r\n\nc", {"a", "", "b", "", "", "c"}},
      {"ByteOrderMark",
       "\xEF\xBB\xBF"
       "a\r\nb",
       {"a", "b"}},
      {"CrLfAcrossABlock", std::string(65535, 'a') + "\r\nb", {std::string(65535, 'a'), "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineReader reader = LinesOf(c.text, LineEnds::Any);
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line, SIZE_MAX)) {
      lines.push_back(line);
      EXPECT_EQ(reader.Count(), static_cast<std::int64_t>(lines.size()));
    }
    EXPECT_EQ(lines, c.lines);
  }
}

// A line longer than its reader can use is read no further than one character past the limit, and the
// reading can go on after it.
TEST(LineReaderTest, ALimitStopsTheLineAndSkipRestGoesOn) {
  const std::string text = std::string(100, 'a') + "\r\nnext\r\n";
  LineReader reader = LinesOf(text, LineEnds::Any);
  std::string line;
  ASSERT_TRUE(reader.Next(line, 10));
  EXPECT_TRUE(reader.Over());
  EXPECT_EQ(line, std::string(11, 'a'));
  reader.SkipRest();
  ASSERT_TRUE(reader.Next(line, 10));
  EXPECT_FALSE(reader.Over());
  EXPECT_EQ(line, "next");
  EXPECT_EQ(reader.Count(), 2);
  EXPECT_TRUE(reader.AtEnd());
}

// Where a limited line stops: one counted character past the limit, whatever the uncounted ones around it,
// or one byte past the longest line in all, so that a line of nothing but uncounted ones is bounded too.
TEST(LineReaderTest, ALimitCountsOnlyTheCountedCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t limit, longest;
    std::string line;
    bool over, tooLong;
  };
  const Case cases[] = {
      {"AtTheLimit", "abcde\n", 5, 100, "abcde", false, false},
      {"OnePastKept", "abcdef\n", 5, 100, "abcdef", true, false},
      {"DotsNotCounted", "a.b..c.d.e\n", 5, 100, "a.b..c.d.e", false, false},
      {"DotsThenPast", "a.b..c.d.e.f.g\n", 5, 100, "a.b..c.d.e.f", true, false},
      {"OnlyDots", "....\n", 1, 100, "....", false, false},
      {"DotsPastLongest", std::string(50, '.') + "\n", 1, 10, std::string(11, '.'), true, true},
      {"NulsAreCountedAsAnyByte", std::string(50, '\0') + "a\n", 5, 100, std::string(6, '\0'), true, false},
      {"Empty", "", 3, 100, "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineReader reader = LinesOf(c.text, LineEnds::Any);
    std::string line;
    if (c.text.empty()) {
      EXPECT_FALSE(reader.Next(line, c.limit, '.', c.longest));
      continue;
    }
    ASSERT_TRUE(reader.Next(line, c.limit, '.', c.longest));
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(reader.Over(), c.over);
    EXPECT_EQ(reader.TooLong(), c.tooLong);
    reader.SkipRest();
    EXPECT_TRUE(reader.AtEnd());
  }
}

// Every byte counts toward a limit, NUL as much as any: a run of NULs, as a power cut can leave, stops at the
// limit as any long line does, in a file on the disk as in memory.
TEST(LineReaderTest, ARunOfNulsStopsAtTheLimit) {
  TempFolder folder;
  TextFiles files([&] { return folder.Text(); });
  const std::string nuls(3 * LineReader::kBlock, '\0');
  test::WriteBytes(folder.Path() / "zeros.txt", nuls + "\r\nnext\r\n");
  LineReader reader = files.OpenLines("zeros.txt", LineEnds::Program);
  std::string line;
  ASSERT_TRUE(reader.Next(line, 100));
  EXPECT_TRUE(reader.Over());
  EXPECT_EQ(line.size(), 101u);
  try {
    files.ReadLines("zeros.txt", 5, 100);
    ADD_FAILURE() << "a run of NULs past the limit was read";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number, err::PathFileAccess);
  }
}

// A reader that runs out of memory says so as error 7, never ends the program.
TEST(LineReaderTest, AnAllocationFailureIsOutOfMemory) {
  class Failing final : public ByteSource {
   public:
    std::size_t Read(char* into, std::size_t size) override {
      if (reads_++ > 0) throw std::bad_alloc();
      std::fill(into, into + size, 'a');
      return size;
    }
    void Rewind() override {}

   private:
    int reads_ = 0;
  };
  LineReader reader(std::make_unique<Failing>(), LineEnds::Any);
  std::string line;
  try {
    reader.Next(line, SIZE_MAX);
    ADD_FAILURE() << "no failure";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.number, err::OutOfMemory);
    EXPECT_EQ(error.description, "Out of memory");
  }
}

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
  EXPECT_EQ(files.ReadLines("out.txt", SIZE_MAX, SIZE_MAX), (std::vector<std::string>{"first", "sec"}));
  files.Open(2, "out.txt", FileMode::Binary);
  EXPECT_EQ(files.Lof(2), 10);
  files.CloseAll();

  files.ReplaceWhole("whole.txt", {"a", "b"}, FileKind::Result);
  EXPECT_EQ(files.FileLen("whole.txt"), 6);
  EXPECT_FALSE(files.WriteNew("whole.txt", {"c"}));
  EXPECT_FALSE(files.CreateNew("disk.txt"));
  EXPECT_TRUE(files.WriteNew("new.txt", {"n"}));
  files.Rename("disk.txt", "moved.txt");
  EXPECT_FALSE(files.Exists("disk.txt"));
  EXPECT_EQ(files.ReadLines("moved.txt", SIZE_MAX, SIZE_MAX), std::vector<std::string>{"on disk"});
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

// Each operation of the store failed in turn, at the first and at a later call: the failure carries the
// chosen number, the file being replaced keeps its old bytes, a new file cut short is gone, and no
// temporary is left.
TEST(TextFilesTest, AFailedOpenReadWriteOrRenameLeavesEveryFileAsItWas) {
  const struct {
    const char* name;
    FileOp op;
    int nth;
    std::function<void(TextFiles&)> action;
    bool makesNew;  // the action makes a new file, which a failure must not leave
  } cases[] = {
      {"OpenToReplace", FileOp::Open, 1,
       [](TextFiles& f) { f.ReplaceWhole("old.txt", {"new"}, FileKind::Result); }, false},
      {"WriteOfAReplacement", FileOp::Write, 1,
       [](TextFiles& f) { f.ReplaceWhole("old.txt", {"new"}, FileKind::Result); }, false},
      {"RenameOverTheOldFile", FileOp::Rename, 1,
       [](TextFiles& f) { f.ReplaceWhole("old.txt", {"new"}, FileKind::Result); }, false},
      {"SecondWriteOfANumberedFile", FileOp::Write, 2,
       [](TextFiles& f) {
         f.Open(1, "old.txt", FileMode::Output);
         f.Print(1, "first");
         f.Print(1, "second");
         f.Close(1);
       },
       false},
      {"WriteOfANewFile", FileOp::Write, 1, [](TextFiles& f) { f.WriteNew("new.txt", {"n"}); }, true},
      // An import cut short as its file would take its name leaves no part of it there.
      {"LinkOfANewFileIntoPlace", FileOp::Rename, 1, [](TextFiles& f) { f.WriteNew("new.txt", {"n"}); },
       true},
      // A numbered file takes its name as it is closed: a close that fails is told, not taken for done.
      {"CloseOfANumberedFile", FileOp::Rename, 1,
       [](TextFiles& f) {
         f.Open(1, "old.txt", FileMode::Output);
         f.Print(1, "new");
         f.Close(1);
       },
       false},
      {"ReadOfAFile", FileOp::Read, 1, [](TextFiles& f) { f.ReadLines("old.txt", SIZE_MAX, SIZE_MAX); },
       false},
      {"OpenToRead", FileOp::Open, 1, [](TextFiles& f) { f.CheckReadable("old.txt"); }, false},
  };
  for (const bool inMemory : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (inMemory ? " in memory" : " on disk"));
      TempFolder folder;
      WriteBytes(folder.Path() / "old.txt", "old\r\n");
      TextFiles files([&] { return folder.Text(); });
      if (inMemory) files.KeepInMemory();
      files.Faults().FailAt(c.op, c.nth, err::DeviceIO);
      try {
        c.action(files);
        ADD_FAILURE() << "no failure";
      } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number, err::DeviceIO);
      }
      files.CloseAll();
      EXPECT_EQ(files.ReadLines("old.txt", SIZE_MAX, SIZE_MAX), std::vector<std::string>{"old"});
      if (c.makesNew) {
        EXPECT_FALSE(files.Exists("new.txt"));
      }
      EXPECT_TRUE(test::TemporariesIn(folder.Path()).empty());
      // Planned once: the same action goes through now.
      if (c.op != FileOp::Read && c.op != FileOp::Open) {
        c.action(files);
        if (!c.makesNew) {
          EXPECT_NE(files.ReadLines("old.txt", 1, SIZE_MAX), std::vector<std::string>{"old"});
        }
      }
    }
  }
}

// A file being written is noted until it has its name, so that a signal that ends the program removes it;
// it is made in the file's folder under a name of its own, never through a link planted at any name.
TEST(TextFilesTest, TemporariesAreNotedUntilTheyTakeTheirName) {
  TempFolder folder;
  TextFiles files([&] { return folder.Text(); });
  const int before = Temporaries::Count();
  files.Open(1, "out.txt", FileMode::Output);
  files.Print(1, "line");
  EXPECT_EQ(Temporaries::Count(), before + 1);
  const std::vector<std::string> made = test::TemporariesIn(folder.Path());
  ASSERT_EQ(made.size(), 1u);
  EXPECT_TRUE(made[0].starts_with("out.txt.")) << made[0];
  files.Close(1);
  EXPECT_EQ(Temporaries::Count(), before);
  EXPECT_TRUE(test::TemporariesIn(folder.Path()).empty());
  EXPECT_EQ(ReadBytes(folder.Path() / "out.txt"), "line\r\n");
}

#ifndef _WIN32
TEST(TextFilesTest, LinksPlantedInTheFolderAreNeverWrittenThrough) {
  TempFolder folder, outside;
  WriteBytes(outside.Path() / "precious.txt", "precious\r\n");
  // At the name a new file is to have, and at the old fixed temporary names of the files the solve writes.
  for (const char* name : {"new.txt", "SudokuStatus.txt.partial", "PermsSudoku.txt.partial"})
    std::filesystem::create_symlink(outside.Path() / "precious.txt", folder.Path() / name);
  TextFiles files([&] { return folder.Text(); });
  EXPECT_FALSE(files.WriteNew("new.txt", {"through the link"}));
  files.ReplaceWhole("SudokuStatus.txt", {"grid"}, FileKind::Result);
  files.Open(1, "PermsSudoku.txt", FileMode::Output);
  files.Print(1, "records");
  files.Close(1);
  EXPECT_EQ(ReadBytes(outside.Path() / "precious.txt"), "precious\r\n");
  EXPECT_EQ(ReadBytes(folder.Path() / "SudokuStatus.txt"), "grid\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "SudokuStatus.txt.partial"));
  // A link at the file's own name is replaced, its target left alone.
  std::filesystem::create_symlink(outside.Path() / "precious.txt", folder.Path() / "linked.txt");
  files.ReplaceWhole("linked.txt", {"mine"}, FileKind::Result);
  EXPECT_FALSE(std::filesystem::is_symlink(folder.Path() / "linked.txt"));
  EXPECT_EQ(ReadBytes(outside.Path() / "precious.txt"), "precious\r\n");
}
#endif

#ifndef _WIN32
// A pipe, which nothing may ever write into, is refused at once as no plain file (75) by every way of opening
// a file, on the disk as behind the memory: never waited on.
TEST(TextFilesTest, APipeIsRefusedAtOnce) {
  const struct {
    const char* name;
    std::function<void(TextFiles&)> action;
  } cases[] = {
      {"OpenForInput", [](TextFiles& f) { f.Open(1, "pipe.txt", FileMode::Input); }},
      {"OpenForItsLength", [](TextFiles& f) { f.Open(1, "pipe.txt", FileMode::Binary); }},
      {"CheckReadable", [](TextFiles& f) { f.CheckReadable("pipe.txt"); }},
      {"ReadLines", [](TextFiles& f) { f.ReadLines("pipe.txt", SIZE_MAX, SIZE_MAX); }},
      {"OpenLines", [](TextFiles& f) { f.OpenLines("pipe.txt", LineEnds::Any); }},
      {"ReplaceWhole", [](TextFiles& f) { f.ReplaceWhole("pipe.txt", {"new"}, FileKind::Result); }},
  };
  for (const bool inMemory : {false, true}) {
    for (const auto& c : cases) {
      // Written in memory, a file never reaches the pipe on the disk.
      if (inMemory && std::string_view(c.name) == "ReplaceWhole") continue;
      SCOPED_TRACE(std::string(c.name) + (inMemory ? " in memory" : " on disk"));
      TempFolder folder;
      TextFiles files([&] { return folder.Text(); });
      if (inMemory) files.KeepInMemory();
      int number = 0;
      const bool waited = test::WaitedOnPipe(folder.Path() / "pipe.txt", [&] {
        try {
          c.action(files);
        } catch (const RunTimeError& error) {
          number = error.number;
        }
      });
      EXPECT_FALSE(waited) << "the pipe was waited on";
      EXPECT_EQ(number, err::PathFileAccess);
      files.CloseAll();
    }
  }
}
#endif

// Renamed in memory onto its own name, a file stays as it was, whether memory holds it or the disk behind.
TEST(TextFilesTest, AMemoryRenameOntoTheFilesOwnNameKeepsIt) {
  TempFolder folder;
  WriteBytes(folder.Path() / "disk.txt", "on disk\r\n");
  TextFiles files([&] { return folder.Text(); });
  files.Store("kept.txt", "in memory\r\n");
  for (const auto& [name, line] : {std::pair{"kept.txt", "in memory"}, std::pair{"disk.txt", "on disk"}}) {
    SCOPED_TRACE(name);
    files.Rename(name, name);
    ASSERT_TRUE(files.Exists(name));
    EXPECT_EQ(files.ReadLines(name, SIZE_MAX, SIZE_MAX), std::vector<std::string>{line});
  }
  EXPECT_EQ(ReadBytes(folder.Path() / "disk.txt"), "on disk\r\n");
}

// A file made read-only is refused, also to root, whom the system's own test lets write anything.
TEST(TextFilesTest, AReadOnlyFileIsRefusedWhoeverRunsTheProgram) {
  TempFolder folder;
  WriteBytes(folder.Path() / "kept.txt", "kept\r\n");
  std::filesystem::permissions(folder.Path() / "kept.txt", std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::group_read |
                                                               std::filesystem::perms::others_read);
  TextFiles files([&] { return folder.Text(); });
  for (const bool numbered : {false, true}) {
    SCOPED_TRACE(numbered ? "numbered" : "whole");
    try {
      if (numbered)
        files.Open(1, "kept.txt", FileMode::Output);
      else
        files.ReplaceWhole("kept.txt", {"new"}, FileKind::Result);
      ADD_FAILURE() << "written";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.number, err::PermissionDenied);
    }
  }
  EXPECT_EQ(ReadBytes(folder.Path() / "kept.txt"), "kept\r\n");
  EXPECT_TRUE(test::TemporariesIn(folder.Path()).empty());
}

#ifndef _WIN32
// A replaced file keeps who may read it: its mode, and its owner and group where the process may give them
// (as root), whichever kind of file it is; a new file gets the mode the umask gives.
TEST(TextFilesTest, AReplacedFileKeepsItsModeAndOwner) {
  const struct {
    const char* name;
    mode_t mode;
    FileKind kind;
  } cases[] = {
      {"OwnerOnlyHistory", 0600, FileKind::Personal},
      {"GroupReadableRecords", 0640, FileKind::Result},
      {"OthersWriteNothing", 0664, FileKind::Personal},
  };
  const bool root = ::geteuid() == 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "f.txt";
    WriteBytes(path, "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    if (root) {
      ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    }
    TextFiles files([&] { return folder.Text(); });
    files.ReplaceWhole("f.txt", {"new"}, c.kind);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    if (root) {
      EXPECT_EQ(after.st_uid, 4321u);
      EXPECT_EQ(after.st_gid, 4322u);
    }
    EXPECT_EQ(ReadBytes(path), "new\r\n");
  }
  TempFolder folder;
  TextFiles files([&] { return folder.Text(); });
  const mode_t mask = ::umask(022);
  files.ReplaceWhole("new.txt", {"n"}, FileKind::Personal);
  ::umask(mask);
  struct stat made {};
  ASSERT_EQ(::stat((folder.Path() / "new.txt").c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 07777, 0644u);
}
#endif

TEST(DateTimeTextTest, TwoDigitFieldsWhateverTheLocale) {
  EXPECT_EQ(DateText({2006, 3, 29, 14, 5, 9}), "03-29-2006");
  EXPECT_EQ(TimeText({2006, 3, 29, 14, 5, 9}), "14:05:09");
  EXPECT_EQ(TimeText({2006, 12, 1, 0, 0, 0}), "00:00:00");
  // Every field as the C library's "%02d" and "%04d" print it, wider and negative ones too.
  for (const int v : {0, 1, 9, 10, 59, 99, 100, 999, 1000, 2026, 12345, -1, -10, -2026}) {
    char date[64], time[64];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", v, v, v);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", v, v, v);
    EXPECT_EQ(DateText({v, v, v, 0, 0, 0}), date) << v;
    EXPECT_EQ(TimeText({0, 0, 0, v, v, v}), time) << v;
  }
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
