// program_test.cpp: the composition root: every control a person can use has its handler, two programs
// keep apart, since no state lives outside a Program, and its verbs open, solve and report as the controls
// do.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "solver/solver_fixtures.h"
#include "support/test_support.h"

namespace kvx {
namespace {

using test::TempFolder;

// The controls a person clicks, types into or double-clicks, by name; each must have its handler.
bool Handled(const Control& control) {
  switch (control.Kind()) {
    case ControlKind::CommandButton:
    case ControlKind::CheckBox: return static_cast<bool>(control.Click);
    case ControlKind::TextBox:
      // The choices grid takes notes and clicks, the Perm value box keys, the filter its text; a box in a
      // window with a default button hands Enter to it.
      return static_cast<bool>(control.Click) || static_cast<bool>(control.KeyPress) ||
             static_cast<bool>(control.Change) || static_cast<bool>(control.DblClick) ||
             control.Owner().DefaultButton() != nullptr;
    default: return true;
  }
}

TEST(ProgramTest, EveryButtonAndBoxOfTheWindowsHasItsHandler) {
  TempFolder folder;
  HeadlessPlatform platform(folder.Text());
  Program program(platform);
  for (Window* window : program.Windows()) {
    for (const Control* control : window->Controls()) {
      EXPECT_TRUE(Handled(*control)) << window->Name() << "." << control->Name() << "(" << control->Index()
                                     << ")";
    }
  }
  EXPECT_TRUE(static_cast<bool>(program.Main().Command1.KeyPress));
  EXPECT_TRUE(static_cast<bool>(program.Main().SelectedFile.Click));
  EXPECT_TRUE(static_cast<bool>(program.Main().Unload));
}

TEST(ProgramTest, TwoProgramsSideBySideShareNothing) {
  TempFolder one, two;
  HeadlessPlatform firstPlatform(one.Text()), secondPlatform(two.Text());
  Program first(firstPlatform), second(secondPlatform);
  first.Load();
  second.Load();
  // The same unseeded draw deals the same first game in both.
  EXPECT_EQ(test::EncodeBoard(first.Board().BoxValue), test::EncodeBoard(second.Board().BoxValue));

  first.Main().Command1.RaiseClick();
  first.Main().StepMode.RaiseClick();
  first.Main().AlternateColour.RaiseClick();
  EXPECT_NE(test::EncodeBoard(first.Board().BoxValue), test::EncodeBoard(second.Board().BoxValue));
  EXPECT_EQ(second.Board().InStepMode, 0);
  EXPECT_EQ(second.Board().BoxColour, colour::Cyan);
  EXPECT_EQ(second.Main().H1(1).BackColour(), colour::Cyan);

  // A solve of one writes its files in its own folder only.
  test::SetBoard(first, "534678912672195348198342567859760420426850790713924856961537284287419635345286179");
  firstPlatform.answers = {Answer::No};  // the summary
  first.Main().Solvit.RaiseClick();
  EXPECT_TRUE(std::filesystem::exists(one.Path() / "PermsSudoku.txt"));
  EXPECT_FALSE(std::filesystem::exists(two.Path() / "PermsSudoku.txt"));
  EXPECT_EQ(second.Perm().PermsTried, 0);
}

// A board written with "0" for a blank, as the solver's fixtures are, in EncodeBoard's form: "." for a blank.
std::string Dotted(std::string board) {
  std::replace(board.begin(), board.end(), '0', '.');
  return board;
}

class ProgramVerbsTest : public test::ProgramTest {
 protected:
  ProgramVerbsTest() {
    platform.fallbackAnswer = [](Question) { return Answer::Yes; };
  }
};

TEST_F(ProgramVerbsTest, OpenPuzzleLoadsTheFileByItsFolderAndNameAndClosesTheFileWindow) {
  Write("Rectangle.txt", test::PuzzleFileText(test::kRectangle));
  ASSERT_TRUE(program.OpenPuzzle(folder.Text(), "Rectangle.txt"));
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), Dotted(test::kRectangle));
  EXPECT_EQ(program.Main().SelectedFile.Caption(), "Loaded Rectangle.txt");
  EXPECT_FALSE(program.DirForm().Visible());
  EXPECT_FALSE(program.LastReport());
  EXPECT_EQ(program.CheckedGivens().solutions, 2);
}

TEST_F(ProgramVerbsTest, OpenPuzzleSaysWhyAFileDidNotLoad) {
  // A file that is not there is reported; one that holds no puzzle is refused with the loader's reason.
  EXPECT_FALSE(program.OpenPuzzle(folder.Text(), "Missing.txt"));
  ASSERT_TRUE(program.LastReport());
  EXPECT_EQ(program.LastReport()->number, err::FileNotFound);

  Write("Short.txt", "123\r\n");
  EXPECT_FALSE(program.OpenPuzzle(folder.Text(), "Short.txt"));
  EXPECT_FALSE(program.LastLoadComplete());
  EXPECT_FALSE(program.LastRefusal().empty());
}

TEST(ProgramTest, FiguresAreWhatTheSolveLeft) {
  struct Case {
    const char* name;
    std::string board;
    bool solvedByRules;
    int blanksAtStall, twoChoiceBoxes;
    long long permsTried, solutions;
    std::string grid;
    bool outcomeSaid;
  };
  const std::string solved = test::kSolved;
  std::string oneBlank = solved;
  oneBlank[40] = '0';
  // The rectangle's search screens out all perms but three; the grid shows the second of its two solutions.
  std::string second = solved;
  second.replace(27, 18, "859763421426851793");
  const std::vector<Case> cases = {
      {"SolvedByTheRules", oneBlank, true, 0, 0, 0, 0, solved, false},
      {"SearchedForTwoSolutions", test::kRectangle, false, 4, 4, 3, 2, second, false},
      {"SearchedAndNotSolved", test::kThreeBoxes, false, 55, 3, 5, 0, Dotted(test::kThreeBoxes), true},
      // Digit 5 is given twice in column 2: Solve It does not run.
      {"RepeatedGivensNotSolved", test::kNoTwoChoice, false, 0, 0, 0, 0, Dotted(test::kNoTwoChoice), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    HeadlessPlatform platform(folder.Text());
    platform.fallbackAnswer = [](Question) { return Answer::Yes; };
    Program program(platform);
    program.Load(Program::FirstGame::None);
    test::WriteBytes(folder.Path() / "Puzzle.txt", test::PuzzleFileText(c.board));
    ASSERT_TRUE(program.OpenPuzzle(folder.Text(), "Puzzle.txt"));
    program.SolveIt();
    const Program::SolveFigures figures = program.Figures();
    EXPECT_EQ(figures.solvedByRules, c.solvedByRules);
    EXPECT_EQ(figures.blanksAtStall, c.blanksAtStall);
    EXPECT_EQ(figures.twoChoiceBoxes, c.twoChoiceBoxes);
    EXPECT_EQ(figures.permsTried, c.permsTried);
    EXPECT_EQ(figures.solutions, c.solutions);
    EXPECT_EQ(figures.grid, c.grid);
    EXPECT_EQ(figures.outcome.empty(), !c.outcomeSaid) << figures.outcome;
    EXPECT_EQ(figures.outcome, program.Main().Outcome.Visible() ? program.Main().Outcome.Caption() : "");
    EXPECT_FALSE(program.LastReport());
  }
}

TEST_F(ProgramVerbsTest, SolveItWithAPermRunsThatPermAlone) {
  Write("Three.txt", test::PuzzleFileText(test::kThreeBoxes));
  ASSERT_TRUE(program.OpenPuzzle(folder.Text(), "Three.txt"));
  // A perm is keyed after a whole solve has written the perm list it picks from.
  program.SolveIt();
  ASSERT_EQ(program.Figures().permsTried, 5);
  program.SolveIt("6");
  EXPECT_EQ(program.Main().Label3.Caption(), "6");
  EXPECT_EQ(program.Figures().permsTried, 1);
  EXPECT_FALSE(program.LastReport());
}

TEST_F(ProgramVerbsTest, PutPuzzleSetsTheGivensAsALoadDoes) {
  program.PutPuzzle(test::GridOf(test::kRectangle));
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), Dotted(test::kRectangle));
  EXPECT_EQ(program.Main().H1(1).Caption(), "5");
  EXPECT_EQ(program.Main().H1(1).ForeColour(), colour::Blue);
  EXPECT_EQ(program.Main().H1(33).Caption(), "");
  // Box 33 may hold 1 or 3: the assessment was run.
  EXPECT_EQ(program.Board().BoxChoices[33], test::Digits({1, 3}));
}

TEST_F(ProgramVerbsTest, ReportErrorShowsTheErrorWindow) {
  program.ReportError(RunTimeError(err::FileNotFound));
  EXPECT_TRUE(program.ErrorForm().Visible());
  ASSERT_TRUE(program.LastReport());
  EXPECT_EQ(program.LastReport()->number, err::FileNotFound);
}

}  // namespace
}  // namespace kvx
