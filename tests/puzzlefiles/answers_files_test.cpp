// answers_files_test.cpp: the answers files byte for byte, loading one back, and writes that cannot finish.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "play/internal_game.h"
#include "support/test_support.h"

namespace kvx {
namespace {

using test::CrLfLines;
using test::ProgramTest;

namespace fs = std::filesystem;

const Numbered<int, 9> kOrder{{0, 5, 1, 9, 2, 7, 3, 8, 4, 6}};

class AnswersFilesTest : public ProgramTest {
 protected:
  // The internal game of a digit order and blanks pattern, as Set New Game would deal it.
  void Deal(const Numbered<int, 9>& order, int pattern) {
    Inside().Ops().ClearBoard();
    Inside().Board().DigitOrder = order;
    Inside().Board().BlanksPatternNo = pattern;
    const BoxArray<int> solution = SolutionGrid(order);
    for (int b = 1; b <= 81; ++b) {
      const bool given =
          kBlanksPatterns[static_cast<std::size_t>(pattern)][static_cast<std::size_t>(topo::RowOf(b) - 1)]
                         [topo::ColumnOf(b) - 1] == '1';
      Inside().Board().BoxAnswer[b] = solution[b];
      Inside().Board().BoxGiven[b] = given ? 1 : 0;
      program.Main().H1(b).SetCaption(given ? std::to_string(solution[b]) : "");
      program.Main().H1(b).SetForeColour(given ? colour::Blue : colour::Black);
      Inside().Board().BoxValue.Set(b, given ? solution[b] : 0);
      Inside().Board().StartGrid[b] = program.Main().H1(b).Caption();
    }
    Inside().Assessment().FirstAssessment();
    Inside().Assessment().ShowAvailable();
  }
  // Clicks every blank box and keys its answer, as a person finishing the game would.
  void KeyAnswers(int leaveBlank = 0) {
    for (int b = 1; b <= 81; ++b) {
      if (program.Board().BoxGiven[b] != 0 || b == leaveBlank) continue;
      program.Main().H1(b).RaiseClick();
      program.Main().Command1.RaiseKeyPress('0' + program.Board().BoxAnswer[b]);
    }
  }
  bool LoadFile(const std::string& name) {
    program.SelectPuzzleFile(PathOf(name), name);
    return program.LoadSelectedPuzzle();
  }
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (int b = 1; b <= 81; ++b) captions.push_back(program.Main().H1(b).Caption());
    return captions;
  }
};

const std::vector<std::string> kStartRows = {"5 92  8 6", " 73  6  9", "84  1  7 ", "1  7  4  ", "  2  8 95",
                                             " 6  9 732", "9  3 76  ", "  7 84 51", " 8 95 32 "};
const std::vector<std::string> kSolutionRows = {"519273846", "273846519", "846519273",
                                                "195732468", "732468195", "468195732",
                                                "951327684", "327684951", "684951327"};

std::string Join(std::initializer_list<std::vector<std::string>> parts) {
  std::string text;
  for (const auto& part : parts) {
    for (const std::string& line : part) text += line + "\r\n";
  }
  return text;
}

TEST_F(AnswersFilesTest, InternalGameCompletedByHand) {
  Deal(kOrder, 3);
  KeyAnswers();
  EXPECT_EQ(program.Board().IntAnswersFileName, "AnsIntProgD519273846.txt");
  EXPECT_EQ(
      Read("AnsIntProgD519273846.txt"),
      Join({kStartRows, kSolutionRows, {"", "Solved answers to IntProgD519273846 03-29-2006 14:05:09"}}));
  EXPECT_TRUE(test::TemporariesIn(folder.Path()).empty());
}

TEST_F(AnswersFilesTest, InternalGameAtTheFinishOfASolveWritesZeroForEmptyBoxes) {
  Deal(kOrder, 3);
  platform.clock = {2026, 12, 1, 9, 3, 7};
  ASSERT_TRUE(Inside().Answers().WriteAnswersFile(false));
  std::vector<std::string> zeroRows = kStartRows;
  for (std::string& row : zeroRows) {
    for (char& c : row) c = c == ' ' ? '0' : c;
  }
  EXPECT_EQ(program.Board().IntAnswersFileName, "AnsIntProgD519273846.txt");
  EXPECT_EQ(Read("AnsIntProgD519273846.txt"),
            Join({kStartRows, zeroRows, {"Solved answers to IntProgD519273846 12-01-2026 09:03:07"}}));
}

TEST_F(AnswersFilesTest, PuzzleFileCopiesItsNineLinesThenTheGridWithBlanks) {
  // Commas, a short line, blanks and an LF inside a line are copied unchanged; lines after the ninth are not.
  const std::vector<std::string> lines = {"5,3,0,0,7,0,0,0,0", "6..195",    ".98....6.",
                                          "8...6...3",         "4..8.3..1", "7...2...6",
                                          " 6    28 ",         "...419..5", "....8\n.79"};
  Write("My Game.txt", Join({lines, {"", "notes after the puzzle"}}));
  ASSERT_TRUE(LoadFile("My Game.txt"));
  program.Main().H1(3).RaiseClick();
  program.Main().Command1.RaiseKeyPress('4');
  EXPECT_TRUE(Inside().Answers().WriteAnswersFile(false));
  EXPECT_EQ(Read("AnswersMy Game.txt"),
            Join({lines,
                  {"534 7    ", "6  195   ", " 98    6 ", "8   6   3", "4  8 3  1", "7   2   6", " 6    28 ",
                   "   419  5", "    8  79"},
                  {"", "Solved answers to My Game.txt 03-29-2006 14:05:09"}}));
  EXPECT_TRUE(program.Board().IntAnswersFileName.empty());
}

TEST_F(AnswersFilesTest, AnswersFileOfALoadedPuzzleLoadsBackWithTheFinishedGridAsItsAnswers) {
  Write("Game.txt", CrLfLines({"53..7....", "6..195...", ".98....6.", "8...6...3", "4..8.3..1", "7...2...6",
                               ".6....28.", "...419..5", "....8..79"}));
  ASSERT_TRUE(LoadFile("Game.txt"));
  const std::string solution =
      "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
  for (int b = 1; b <= 81; ++b) Inside().Board().BoxAnswer[b] = solution[b - 1] - '0';
  KeyAnswers();
  ASSERT_TRUE(program.Main().Label6.Visible());
  const auto givens = program.Board().BoxGiven;

  Inside().Board().BoxAnswer = {};
  platform.messages.clear();
  ASSERT_TRUE(LoadFile("AnswersGame.txt"));
  EXPECT_EQ(program.Board().AnswersMissing, 0);
  EXPECT_EQ(program.Board().BoxGiven, givens);
  for (int b = 1; b <= 81; ++b) EXPECT_EQ(program.Board().BoxAnswer[b], solution[b - 1] - '0') << b;
  EXPECT_TRUE(platform.messages.empty());
  program.Main().Answers.RaiseClick();
  EXPECT_EQ(program.Main().H3(81).Text(), "9");
}

TEST_F(AnswersFilesTest, AWriteThatCannotFinishIsReportedAndLeavesNoFileClaimingToBeComplete) {
  struct Case {
    const char* name;
    bool puzzleFile;              // a loaded puzzle file; else the internal game
    std::function<void()> spoil;  // what goes wrong after the load
    std::string context;          // the error window's context
    int number;
  };
  const std::string puzzle = CrLfLines({"53..7....", "6..195...", ".98....6.", "8...6...3", "4..8.3..1",
                                        "7...2...6", ".6....28.", "...419..5", "....8..79"});
  const std::vector<Case> cases = {
      {"PuzzleFileMoved", true, [&] { fs::remove(PathOf("Game.txt")); }, PathOf("Game.txt"), 53},
      {"PuzzleFileShorterThanNineLines", true,
       [&] {
         Write("Game.txt", CrLfLines({"53..7....", "6..195..."}));
       },
       PathOf("Game.txt"), 62},
      {"AnswersFileIsAFolder", true,
       [&] {
         fs::remove(PathOf("AnswersGame.txt"));
         fs::create_directory(PathOf("AnswersGame.txt"));
       },
       PathOf("AnswersGame.txt"), 75},
      {"CurrentFolderGone", false, [&] { platform.currentFolder = PathOf("gone"); },
       Utf8Text(Utf8Path(PathOf("gone")) / "AnsIntProgD519273846.txt"), 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.currentFolder = folder.Text();
    program.ErrorForm().Hide();
    std::error_code ec;
    fs::remove_all(PathOf("AnswersGame.txt"), ec);
    Write("AnswersGame.txt", "an older, complete answers file");
    Deal(kOrder, 3);
    if (c.puzzleFile) {
      Write("Game.txt", puzzle);
      ASSERT_TRUE(LoadFile("Game.txt"));
    }
    c.spoil();
    const std::vector<std::string> captions = Captions();
    EXPECT_FALSE(Inside().Answers().WriteAnswersFile(false));
    EXPECT_TRUE(program.ErrorForm().Visible());
    EXPECT_EQ(program.ErrorForm().Label7.Caption(), c.context);
    EXPECT_EQ(program.ErrorForm().Label3.Caption(), "Error number " + std::to_string(c.number));
    EXPECT_TRUE(program.Errors().ErrorContext.empty());
    EXPECT_FALSE(platform.Files().IsOpen(1));
    EXPECT_EQ(Captions(), captions);
    if (c.number != 75) {
      EXPECT_EQ(Read("AnswersGame.txt"), "an older, complete answers file");
    }
    EXPECT_TRUE(test::TemporariesIn(folder.Path()).empty());
    Inside().Files().SelectedPuzzlePath.clear();
  }
}

}  // namespace
}  // namespace kvx
