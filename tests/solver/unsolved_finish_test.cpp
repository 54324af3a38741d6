// unsolved_finish_test.cpp: a solve that ends with blank boxes and no possible solution says so, by the
// puzzle's own count of solutions, whatever the answers to the finish's questions, until the next game, load
// or solve.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "solver/solver_fixtures.h"

namespace kvx {
namespace {

namespace fs = std::filesystem;
using test::ProgramTest;

// The tests compare these texts whole with the label's caption and with the solve's outcome, so a
// change of wording in the program must be made here too.
constexpr const char* kNone = "No solution: this puzzle has none";
constexpr const char* kOne =
    "Not solved: this puzzle has one solution, which the four rules and the two-choice search cannot reach";
constexpr const char* kMany =
    "Not solved: this puzzle has more than one solution, and the four rules and the two-choice search reach "
    "none";

// Loads the stalling puzzle and reads the outcome label for the tests below.
class UnsolvedFinishTest : public ProgramTest {
 protected:
  // A puzzle file the rules stall on: one solution, which none of its four perms reaches.
  void LoadBeyondTheMethod() {
    const fs::path copy = folder.Path() / "SudokuBeyond.txt";
    // A test may load the puzzle twice in one folder, and copy_file fails on a target that is
    // already there.
    if (!fs::exists(copy)) fs::copy_file(fs::path(KVX_FIXTURES_DIR) / "solver" / "SudokuBeyond.txt", copy);
    // A failed ASSERT here returns from this helper only; the calling test runs on.
    ASSERT_TRUE(test::LoadFile(program, PathOf("SudokuBeyond.txt"), "SudokuBeyond.txt"));
    ASSERT_TRUE(platform.messages.empty()) << "its givens are sound";
  }
  // A hidden label counts as no words, so a caption left behind in it does not matter.
  std::string Words() const {
    return program.Main().Outcome.Visible() ? program.Main().Outcome.Caption() : "";
  }
};

TEST_F(UnsolvedFinishTest, TheWordsFollowThePuzzlesCountOfSolutions) {
  struct Case {
    const char* name;
    std::string board;
    const char* words;
  };
  // In "None", box 1 sees 2 to 9 along its row and the 1 below it in its column, which rules out
  // all nine digits.
  const std::vector<Case> cases{
      // Box 1 has no choice left, though no digit repeats.
      {"None",
       ".23456789"
       "1........" +
           std::string(63, '.'),
       kNone},
      {"Many", std::string(81, '.'), kMany},
      {"SolvedByTheRules", test::kSolved, ""},
      // Perms 6 and 9 fill the grid: possible solutions were shown.
      {"PossibleSolutionsFound", test::kRectangle, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::SetBoard(program, c.board);
    platform.fallbackAnswer = [](Question) { return Answer::No; };
    program.Main().Solvit.RaiseClick();
    EXPECT_TRUE(program.Main().Label6.Visible()) << "ALL DONE! stays, as at every finish";
    EXPECT_EQ(Words(), c.words);
    EXPECT_EQ(program.LastSolve().Outcome, c.words);
  }
}

TEST_F(UnsolvedFinishTest, TheWordsStandWhateverTheQuestionsAreAnswered) {
  for (const Answer copy : {Answer::No, Answer::Yes}) {
    SCOPED_TRACE(copy == Answer::Yes ? "grid copy taken" : "grid copy declined");
    LoadBeyondTheMethod();
    // The loop's second pass uses the same platform, and the last question looked at below must
    // come from this solve.
    platform.questions.clear();
    // The long search is agreed to so that it runs; apart from the grid copy, everything else is
    // declined.
    platform.fallbackAnswer = [copy](Question q) {
      if (q == Question::GridCopy) return copy;
      return q == Question::LongSearch ? Answer::Yes : Answer::No;
    };
    program.Main().Solvit.RaiseClick();
    ASSERT_EQ(program.Perm().SolutionsFound, 0);
    EXPECT_EQ(Words(), kOne);
    EXPECT_EQ(program.Main().Outcome.ForeColour(), colour::Red);
    // Only the pass that takes the grid copy ends with the summary question; the other must show
    // the same words without it.
    const bool summaryAsked = platform.questions.back().question == Question::Summary;
    EXPECT_EQ(summaryAsked, copy == Answer::Yes);
    if (summaryAsked) {
      const std::string& summary = platform.questions.back().text;
      // The words must stand directly before the offer of a copy, with exactly these line ends
      // between.
      EXPECT_NE(summary.find(std::string(kOne) + "\n\r\rDo you wish to make a copy"), std::string::npos)
          << summary;
    }
  }
}

TEST_F(UnsolvedFinishTest, PermOptionsKeepsTheSummarysOwnLines) {
  LoadBeyondTheMethod();
  platform.fallbackAnswer = [](Question) { return Answer::Yes; };
  program.Main().Solvit.RaiseClick();
  ASSERT_EQ(Words(), kOne);
  const std::string options = Read(kPermOptionsFileName);
  // "Not solved" begins the words just seen on the label, so finding it would mean they had
  // reached the file.
  EXPECT_EQ(options.find("Not solved"), std::string::npos) << options;
  // An empty text would pass the check above; this line shows that the summary was written.
  EXPECT_NE(options.find("which this program cannot handle"), std::string::npos) << options;
}

TEST_F(UnsolvedFinishTest, TheWordsGoWithTheNextGameLoadOrSolve) {
  struct Case {
    const char* name;
    std::function<void()> next;
  };
  const std::vector<Case> cases{
      {"SetNewGame", [this] { program.Main().Command1.RaiseClick(); }},
      {"RandomBlanks", [this] { program.Main().RndBlanks.SetValue(1); }},
      {"Dir", [this] { program.Main().SudokuDirectory.RaiseClick(); }},
      {"Load",
       [this] {
         Write("SudokuSolved.txt", test::PuzzleFileText(test::kSolved));
         ASSERT_TRUE(test::LoadFile(program, PathOf("SudokuSolved.txt"), "SudokuSolved.txt"));
       }},
      {"SolveOfAnotherBoard",
       [this] {
         test::SetBoard(program, test::kSolved);
         program.Main().Solvit.RaiseClick();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty board, whose many solutions bring the words back for the next
    // action to clear.
    test::SetBoard(program, std::string(81, '.'));
    platform.fallbackAnswer = [](Question) { return Answer::No; };
    program.Main().Solvit.RaiseClick();
    ASSERT_EQ(Words(), kMany);
    // Keying a digit changes the board too, yet must not clear the words; this also shows that
    // they were still there before the action.
    program.Main().H1(1).RaiseClick();
    program.Main().Command1.RaiseKeyPress('5');
    EXPECT_EQ(Words(), kMany) << "a digit keyed leaves them";
    c.next();
    EXPECT_EQ(Words(), "");
    // The RandomBlanks case leaves this at 1; it is put back after the check, so that it cannot be
    // what cleared the words.
    program.Main().RndBlanks.SetValue(0);
  }
}

}  // namespace
}  // namespace kvx
