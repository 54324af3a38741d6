// program_test.cpp: the composition root: every control a person can use has its handler, and two programs
// keep apart, since no state lives outside a Program.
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

}  // namespace
}  // namespace kvx
