// puzzle_files_test.cpp: loading puzzle files by the format's rules, the messages of a load that stops,
// Edit Puzzle and the file name label.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/paths.h"
#include "support/test_support.h"

namespace kvx {
namespace {

using test::CrLfLines;
using test::ProgramTest;

const std::vector<std::string> kPuzzle = {"530070000", "600195000", "098000060", "800060003", "400803001",
                                          "700020006", "060000280", "000419005", "000080079"};
const std::vector<std::string> kAnswers = {"534678912", "672195348", "198342567", "859761423", "426853791",
                                           "713924856", "961537284", "287419635", "345286179"};
const char* const kBoard =
    "53..7.... 6..195... .98....6. 8...6...3 4..8.3..1 7...2...6 .6....28. ...419..5 ....8..79";

std::string Lines(std::initializer_list<std::vector<std::string>> parts, const char* end = "\r\n") {
  std::string text;
  for (const auto& part : parts) {
    for (const std::string& line : part) text += line + end;
  }
  return text;
}

std::vector<std::string> WithCommas(const std::vector<std::string>& rows) {
  std::vector<std::string> out;
  for (const std::string& row : rows) {
    std::string line;
    for (const char c : row) line += std::string(line.empty() ? "" : ",") + c;
    out.push_back(line);
  }
  return out;
}

class PuzzleFilesTest : public ProgramTest {
 protected:
  // A fresh internal game, then the bytes loaded as name; the result of LoadIt_Click.
  bool LoadBytes(const std::string& bytes, const std::string& name = "Puzzle.txt") {
    program.Main().Command1.RaiseClick();
    platform.messages.clear();
    platform.beeps = 0;
    before = program.Board();
    for (int b = 1; b <= 81; ++b) program.Main().H3(b).SetText("x");
    Write(name, bytes);
    return Load(PathOf(name), name);
  }
  bool Load(const std::string& path, const std::string& name) {
    Inside().Files().SelectedPuzzlePath = path;
    Inside().Files().SelectedFileName = name;
    return program.LoadSelectedPuzzle();
  }
  // The givens of the board as 81 characters, "." for a blank box.
  std::string Givens() const {
    std::string text;
    for (int b = 1; b <= 81; ++b) {
      const int v = program.Board().BoxGiven[b];
      text.push_back(v ? static_cast<char>('0' + v) : '.');
    }
    return text;
  }
  static std::string Board(std::string_view board) {
    std::string text;
    for (const char c : board) {
      if (c != ' ') text.push_back(c);
    }
    return text;
  }
  BoardState before;
};

TEST_F(PuzzleFilesTest, FormatRules) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string board;  // the givens after the load; "?" marks a box the file does not reach
    bool loaded;
    int answersMissing;
    std::string message;  // "" when none
  };
  std::vector<std::string> shortLines = {"53 .7",     "6..195",   ".98....6",  "8...6...3", "4..8.3..1",
                                         "7...2...6", ".6....28", "...419..5", "....8..79"};
  std::vector<std::string> emptyFifth = kPuzzle;
  emptyFifth[4] = "";
  std::vector<std::string> oneWrong = kAnswers;
  oneWrong[0][0] = '6';
  const std::string wrongMessage =
      "Val 5 in Row 1 not used\r\nVal 5 in Col 1 not used\r\n\rRecheck original file values\r\r\nData input "
      "invalid";
  const std::string tooMany = "This file has greater than 81 Sudoku box details. Amend it and try again.";
  const std::vector<Case> cases = {
      {"NineDigitsPerLine_WithAnswers", Lines({kPuzzle, kAnswers}), Board(kBoard), true, 0, ""},
      {"CommasBetweenDigits", Lines({WithCommas(kPuzzle), WithCommas(kAnswers)}), Board(kBoard), true, 0, ""},
      {"ShortLinesPaddedWithBlanks", Lines({shortLines}), Board(kBoard), true, 1, ""},
      {"EmptyLineIsNineBlanks", Lines({emptyFifth}),
       Board("53..7.... 6..195... .98....6. 8...6...3 ......... 7...2...6 .6....28. ...419..5 ....8..79"),
       true, 1, ""},
      {"BoxCountRunsAcrossLines", Lines({{"1,2,3", "45", "", "", "", "", "", "", ""}}),
       Board("123....45 ......... ......... ......... ......... ......... ......... ......... .......??"),
       true, 1, ""},
      {"ExactlyNineLines", Lines({kPuzzle}), Board(kBoard), true, 1, ""},
      {"ExactlyNineLinesLastUnended", Lines({kPuzzle}).substr(0, 9 * 11 - 2), Board(kBoard), true, 1, ""},
      {"EmptyLine10_NoAnswers", Lines({kPuzzle, {""}, kAnswers}), Board(kBoard), true, 1, ""},
      {"EmptyLineEndsAnswersEarly", Lines({kPuzzle, {kAnswers[0], kAnswers[1], ""}, kAnswers}), Board(kBoard),
       true, 1, ""},
      {"OneWrongAnswer_TwoProblemLines", Lines({kPuzzle, oneWrong}), Board(kBoard), true, 0, wrongMessage},
      {"EightyOneOnLine1ThenMore", Lines({{Board(kBoard), ""}}), Board(kBoard), false, 0, tooMany},
      // A Linux editor's file, no carriage return in it: its line feeds end its lines.
      {"LineFeedsAlone_ReadAsLines", Lines({kPuzzle}, "\n"), Board(kBoard), true, 1, ""},
      // One carriage return anywhere, and a line feed is a character of its line, as it always was.
      {"LineFeedsWithACarriageReturn_OneLongLine", Lines({kPuzzle}, "\n") + "\r",
       Board("53..7..... 6..195.... .98....6.. 8...6...3. 4..8.3..1. 7...2...6. .6....28.. ...419..5. ."),
       false, 0, tooMany},
      // Saved by an editor that puts a byte order mark first: the file reads as if it were not there.
      {"ByteOrderMark_WithAnswers", "\xEF\xBB\xBF" + Lines({kPuzzle, kAnswers}), Board(kBoard), true, 0, ""},
      {"ByteOrderMark_LineFeedsAlone", "\xEF\xBB\xBF" + Lines({kPuzzle}, "\n"), Board(kBoard), true, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadBytes(c.bytes), c.loaded);
    std::string expected = c.board;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      if (expected[i] == '?') {
        const int v = before.BoxGiven[i + 1];
        expected[i] = v ? static_cast<char>('0' + v) : '.';
      }
    }
    EXPECT_EQ(Givens(), expected);
    EXPECT_EQ(program.Board().AnswersMissing, c.answersMissing);
    EXPECT_EQ(program.Board().PuzzleFileLoaded, 1);
    if (c.message.empty()) {
      EXPECT_TRUE(platform.messages.empty());
    } else {
      ASSERT_EQ(platform.messages.size(), 1u);
      EXPECT_EQ(platform.messages[0].text, c.message);
      EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
    }
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_FALSE(platform.Files().IsOpen(1));
    // Captions and values follow the givens the file gave: blue digits, black blanks.
    for (int b = 1; b <= 81; ++b) {
      if (c.board[static_cast<std::size_t>(b - 1)] == '?') continue;
      const int v = program.Board().BoxGiven[b];
      EXPECT_EQ(program.Board().BoxValue[b], v) << "box " << b;
      EXPECT_EQ(program.Main().H1(b).ForeColour(), v ? colour::Blue : colour::Black) << "box " << b;
    }
    // A load that runs to its end shows every box's choices, though Show Choices is not in force.
    for (int b = 1; b <= 81; ++b) {
      EXPECT_EQ(program.Main().H3(b).Text(), c.loaded ? program.Board().ChoicesText(b) : "x") << "box " << b;
    }
  }
}

TEST_F(PuzzleFilesTest, AnswersAreKeptAsReadAndValidatedByRowsAndColumns) {
  std::vector<std::string> oneWrong = kAnswers;
  oneWrong[0][0] = '6';
  ASSERT_TRUE(LoadBytes(Lines({kPuzzle, oneWrong})));
  EXPECT_EQ(program.Board().ConflictCount, 2);
  EXPECT_EQ(program.Board().BoxAnswer[1], 6);
  EXPECT_EQ(program.Board().BoxAnswer[81], 9);
  // The given 5 in box 1 now contradicts its answer: Check Results flags it as a wrong entry.
  program.Main().CheckResults.RaiseClick();
  EXPECT_EQ(program.Main().H1(1).BackColour(), colour::Blue);
  EXPECT_EQ(program.Main().H1(2).BackColour(), colour::Cyan);
  EXPECT_FALSE(program.Main().Label12.Visible());

  // Answers that stop at an empty line keep what they gave; the rest keep their earlier values.
  ASSERT_TRUE(LoadBytes(Lines({kPuzzle, {"1,2,3", ""}})));
  EXPECT_EQ(program.Board().BoxAnswer[3], 3);
  EXPECT_EQ(program.Board().BoxAnswer[4], before.BoxAnswer[4]);
}

TEST_F(PuzzleFilesTest, LoadSetsTheControlsAndNamesTheFileSelectedInTheList) {
  program.Main().Solvit.SetVisible(false);
  Inside().Files().ListSelectedFileName = "Listed.txt";
  ASSERT_TRUE(LoadBytes(Lines({kPuzzle})));
  EXPECT_EQ(program.Main().SelectedFile.Caption(), "Loaded Listed.txt");
  EXPECT_FALSE(program.Main().Check1.Visible());
  EXPECT_TRUE(program.Main().Solvit.Visible());
  Inside().Files().ListSelectedFileName.clear();
  ASSERT_TRUE(LoadBytes(Lines({kPuzzle}), "Other.txt"));
  EXPECT_EQ(program.Main().SelectedFile.Caption(), "Loaded Other.txt");

  program.Main().SelectedFile.RaiseClick();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "Loaded Other.txt");
  EXPECT_EQ(platform.messages[0].kind, MessageKind::Plain);
  EXPECT_EQ(platform.beeps, 1);
}

TEST_F(PuzzleFilesTest, PathKeepsItsCaseOnACaseSensitiveFileSystem) {
  if (paths::IgnoresCase()) GTEST_SKIP() << "names ignore case here";
  EXPECT_TRUE(LoadBytes(Lines({kPuzzle}), "MixedCase Puzzle.Txt"));
  EXPECT_EQ(Givens(), Board(kBoard));
}

TEST_F(PuzzleFilesTest, NoFileSelectedIsAWarning) {
  Inside().Files().SelectedPuzzlePath.clear();
  EXPECT_FALSE(program.LoadSelectedPuzzle());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "No File Selected Yet - use DIR button");
  EXPECT_EQ(platform.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_EQ(program.Main().SelectedFile.Caption(), "Internal Program");
}

TEST_F(PuzzleFilesTest, ALoadThatStopsSaysWhyAndNamesTheFile) {
  struct Case {
    const char* name;
    const char* file;   // the name loaded, in the test's folder
    const char* bytes;  // nullptr: nothing is written
    std::string reason;
    bool opened;  // the file opened, so the caption and the boxes read so far stay as the load left them
  };
  std::filesystem::create_directory(PathOf("Folder.txt"));
  const std::string puzzle = Lines({kPuzzle});
  const std::string cutShort = Lines({kPuzzle, {kAnswers[0], kAnswers[1], kAnswers[2]}});
  const std::string tooManyAnswers = Lines({kPuzzle, {Board(kBoard) + "1"}});
  const std::string fiveLines = Lines({{kPuzzle.begin(), kPuzzle.begin() + 5}});
  const std::vector<Case> cases = {
      {"Missing", "Missing.txt", nullptr, "The file does not exist.", false},
      {"FolderMissing", "NoFolder/Puzzle.txt", nullptr, "The folder it should be in does not exist.", false},
      {"Unreadable", "Folder.txt", nullptr, "The file cannot be read: Path/File access error (error 75).",
       false},
      {"Empty", "Empty.txt", "", "The file is empty; a puzzle needs nine lines.", true},
      {"EndsBeforeItsNinthLine", "Five.txt", fiveLines.c_str(),
       "The file ends after 5 lines; a puzzle needs nine lines.", true},
      {"AnswersCutShortWithoutAnEmptyLine", "Short.txt", cutShort.c_str(),
       "Its answers stop after line 12 without an empty line: give all nine answer lines, or end them with "
       "an "
       "empty line.",
       true},
      {"TooManyAnswerCharacters", "Many.txt", tooManyAnswers.c_str(),
       "Its answers (lines 10 to 10) hold more than 81 box characters.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program.Main().Command1.RaiseClick();
    platform.messages.clear();
    platform.beeps = 0;
    program.Main().H3(1).SetText("x");
    if (c.bytes != nullptr) Write(c.file, c.bytes);
    EXPECT_FALSE(Load(PathOf(c.file), c.file));
    ASSERT_EQ(platform.messages.size(), 1u);
    std::string expected =
        "The puzzle file could not be loaded:\r\n" + PathOf(c.file) + "\r\n\r\n" + c.reason;
    if (c.opened) expected += "\r\n\r\nThe board holds only what was read before this point.";
    EXPECT_EQ(platform.messages[0].text, expected);
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_FALSE(platform.Files().IsOpen(1));
    // The rest is as the load left it: no validation, no choices shown.
    EXPECT_EQ(program.Main().H3(1).Text(), "x");
    EXPECT_EQ(program.Board().PuzzleFileLoaded, c.opened ? 1 : 0);
    EXPECT_EQ(program.Main().SelectedFile.Caption(),
              c.opened ? "Loaded " + std::string(c.file) : "Internal Program");
  }
  // What was read stays on the board: the first five rows of the short file.
  Write("Five.txt", fiveLines);
  EXPECT_FALSE(Load(PathOf("Five.txt"), "Five.txt"));
  EXPECT_EQ(Givens().substr(0, 45), Board(kBoard).substr(0, 45));
}

TEST_F(PuzzleFilesTest, EditPuzzleOpensTheEditorOnTheFile) {
  program.Main().EditPuzzle.RaiseClick();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "No file selected, use DIR to select one");
  EXPECT_EQ(platform.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_TRUE(platform.editorLaunches.empty());

  Inside().Files().SelectedPuzzlePath = PathOf("My Puzzle; rm -rf x.txt");
  program.Main().EditPuzzle.RaiseClick();
  ASSERT_EQ(platform.editorLaunches.size(), 1u);
  EXPECT_EQ(platform.editorLaunches[0].path, PathOf("My Puzzle; rm -rf x.txt"));
  EXPECT_EQ(platform.editorLaunches[0].window, EditorWindow::Normal);
}

}  // namespace
}  // namespace kvx
