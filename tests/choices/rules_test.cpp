// rules_test.cpp: the four single-placement rules on hand-set choices, and their step-mode display.
#include <functional>
#include <initializer_list>
#include <utility>

#include "support/test_support.h"

namespace kvx {
namespace {

using test::Digits;
using test::ProgramTest;

class RulesTest : public ProgramTest {
 protected:
  // An empty board whose choices are only the ones given, as if an assessment had left them.
  void SetChoices(std::initializer_list<std::pair<int, std::uint16_t>> choices) {
    test::SetBoard(program, std::string(81, '.'));
    Inside().Board().BoxChoices.fill(0);
    for (const auto& [box, digits] : choices) Inside().Board().BoxChoices[box] = digits;
  }
  // Step mode on, each pause answered by a Step click that first notes what the pause showed.
  void StepThrough(int pauses, std::function<void()> atPause) {
    Inside().Board().InStepMode = 1;
    for (int i = 0; i < pauses; ++i) {
      platform.yieldActions.push_back([this, atPause] {
        atPause();
        program.Main().StepIt.RaiseClick();
      });
    }
  }
  Rules& rules() { return Inside().RulesPart(); }
  int Value(int box) const { return program.Board().BoxValue[box]; }
};

TEST_F(RulesTest, SingleAvailableFillsOnlyTheLowestSingleChoiceBox) {
  SetChoices({{2, Digits({3, 4})}, {3, Digits({7})}, {10, Digits({5})}});
  rules().SingleAvailable();
  EXPECT_EQ(rules().ProgressFlag, 1);
  EXPECT_EQ(Value(3), 7);
  EXPECT_EQ(Value(10), 0);
  EXPECT_EQ(Value(2), 0);

  SetChoices({{2, Digits({3, 4})}, {5, 0}});
  rules().SingleAvailable();
  EXPECT_EQ(rules().ProgressFlag, 0);
  EXPECT_EQ(test::EncodeBoard(program.Board().BoxValue), std::string(81, '.'));
}

TEST_F(RulesTest, SquareRulePlacesEveryConfinedDigitOfTheFirstSquareThatHasOne) {
  // In square 1, 2 stands only in box 1 and 6 only in box 2; 9 is confined in square 4 too.
  SetChoices({{1, Digits({2, 3})},
              {2, Digits({3, 6})},
              {3, Digits({3, 4})},
              {10, Digits({3, 4})},
              {28, Digits({9, 1})},
              {29, Digits({1})}});
  std::vector<std::string> captions;
  StepThrough(2, [&] { captions.push_back(program.Main().TrackIt.Caption()); });
  rules().OnlySingleForSquare();
  EXPECT_EQ(rules().ProgressFlag, 1);
  EXPECT_EQ(Value(1), 2);
  EXPECT_EQ(Value(2), 6);
  EXPECT_EQ(Value(28), 0);
  EXPECT_EQ(captions, (std::vector<std::string>{"Only single for square, digit 2 to box 1 (row 1 col 1)",
                                                "Only single for square, digit 6 to box 2 (row 1 col 2)"}));
  EXPECT_EQ(program.Main().Label8.Caption(), "2");
  EXPECT_EQ(program.Main().H1(1).BackColour(), program.Board().BoxColour);
}

TEST_F(RulesTest, ContradictoryBoardWritesBothConfinedDigitsIntoOneBoxTheHigherLast) {
  SetChoices({{1, Digits({2, 6})}, {2, Digits({3})}, {3, Digits({3})}});
  rules().OnlySingleForSquare();
  EXPECT_EQ(rules().ProgressFlag, 1);
  EXPECT_EQ(Value(1), 6);
}

TEST_F(RulesTest, RowAndColumnRulesPlaceOnlyTheLowestConfinedDigitOfTheFirstUnit) {
  // Row 3: 4 only in box 19, 8 only in box 20; row 5 has 1 only in box 37. Each box is alone in its column
  // with its digits too, so the column rule finds box 19's 4 in column 1 first.
  SetChoices({{19, Digits({4})}, {20, Digits({8})}, {37, Digits({1})}});
  rules().OnlySingleForRow();
  EXPECT_EQ(rules().ProgressFlag, 1);
  EXPECT_EQ(Value(19), 4);
  EXPECT_EQ(Value(20), 0);
  EXPECT_EQ(Value(37), 0);

  SetChoices({{20, Digits({8, 2})}, {29, Digits({2})}, {37, Digits({1})}});
  rules().OnlySingleForColumn();
  EXPECT_EQ(rules().ProgressFlag, 1);
  EXPECT_EQ(Value(37), 1);
  EXPECT_EQ(Value(20), 0);
}

// What each rule shows at its pause and whether the digit is already in BoxValue then.
TEST_F(RulesTest, StepModeCaptionsColoursAndWhenTheValueIsSet) {
  struct Case {
    const char* name;
    void (Rules::*rule)();
    int box, digit;
    const char* caption;
    bool valueBeforePause;
    bool choicesBoxYellow;
  };
  const std::vector<Case> cases{
      {"Single", &Rules::SingleAvailable, 23, 5, "Single available, digit 5 to box 23 (row 3 col 5)", true,
       true},
      {"Square", &Rules::OnlySingleForSquare, 1, 7, "Only single for square, digit 7 to box 1 (row 1 col 1)",
       true, false},
      {"Column", &Rules::OnlySingleForColumn, 80, 4, "Only single for column 4 to box 80 (row 9 col 8)",
       false, false},
      {"Row", &Rules::OnlySingleForRow, 10, 9, "Only single for row, digit 9 to box 10 (row 2 col 1)", false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetChoices({{c.box, topo::Bit(c.digit)}});
    int valueAtPause = -1;
    Colour h1AtPause{}, h3AtPause{};
    std::string shownAtPause;
    bool pressStepShown = false;
    StepThrough(1, [&] {
      valueAtPause = Value(c.box);
      h1AtPause = *program.Main().H1(c.box).BackColour();
      h3AtPause = *program.Main().H3(c.box).BackColour();
      shownAtPause = program.Main().H1(c.box).Caption();
      pressStepShown = program.Main().Label7.Visible();
    });
    (rules().*c.rule)();
    EXPECT_EQ(program.Main().TrackIt.Caption(), c.caption);
    EXPECT_EQ(valueAtPause, c.valueBeforePause ? c.digit : 0);
    EXPECT_EQ(Value(c.box), c.digit);
    EXPECT_EQ(shownAtPause, std::to_string(c.digit));
    EXPECT_EQ(h1AtPause, colour::Yellow);
    EXPECT_EQ(h3AtPause, c.choicesBoxYellow ? colour::Yellow : program.Board().BoxColour);
    EXPECT_EQ(program.Main().H1(c.box).BackColour(), program.Board().BoxColour);
    EXPECT_EQ(program.Main().H3(c.box).BackColour(), program.Board().BoxColour);
    EXPECT_TRUE(pressStepShown);
    EXPECT_FALSE(program.Main().Label7.Visible());
    EXPECT_TRUE(platform.yieldActions.empty());
  }
}

TEST_F(RulesTest, CaptionsChangeOutsideStepModeOnlyUnderShowChoices) {
  SetChoices({{5, Digits({3})}});
  rules().SingleAvailable();
  EXPECT_EQ(program.Main().H1(5).Caption(), "");
  Inside().Board().ChoicesShown = 1;
  SetChoices({{5, Digits({3})}});
  rules().SingleAvailable();
  EXPECT_EQ(program.Main().H1(5).Caption(), "3");
}

TEST_F(RulesTest, SquareFirstBoxOfEverySquareAndNoneForOthers) {
  const std::vector<int> firstBoxes{1, 4, 7, 28, 31, 34, 55, 58, 61};
  for (int s = 1; s <= 9; ++s) {
    rules().CurrentSquare = s;
    rules().SquareFirstBox();
    EXPECT_EQ(Inside().Assessment().locate.CurrentBox, firstBoxes[static_cast<std::size_t>(s - 1)])
        << "square " << s;
  }
  rules().CurrentSquare = 10;
  rules().SquareFirstBox();
  EXPECT_EQ(Inside().Assessment().locate.CurrentBox, 61);
}

// Real boards whose first placement a Solve It in step mode shows: each rule reaches the last box, square,
// column and row of the board, and the rules are tried in the order single, square, column, row.
TEST_F(RulesTest, FirstPlacementOfASolveIsTheFirstRuleInOrderThatPlacesAnything) {
  const struct {
    const char* name;
    const char* board;
    const char* shown;
  } cases[] = {
      {"SingleAvailableInBox81",
       "534678912672195348198342567859760420426850790713924856961537284287419635345286170",
       "Single available, digit 9 to box 81 (row 9 col 9)"},
      {"SquareRuleInSquare9",
       "9..46.........9.....87..9.4.8...1.4.1.....8.75........3.7..416....6...7.8..1..5..",
       "Only single for square, digit 4 to box 70 (row 8 col 7)"},
      {"ColumnRuleInColumn9",
       "6..7....83.9.....44..9.2..6563..7....4..9357...7.......56...1..........7.3...1...",
       "Only single for column 5 to box 81 (row 9 col 9)"},
      {"RowRuleInRow9", "35.4.8..2.....9.43...32...7.3...2.948......3..4......121....478......3......87...",
       "Only single for row, digit 3 to box 75 (row 9 col 3)"},
      // The row rule would place 8 in box 17; the column rule comes first.
      {"ColumnRuleBeforeRowRule",
       "1..83....57.1....3.....4..1....7...8..6.83..9........59.8....5...5..28.4..2.58...",
       "Only single for column 7 to box 48 (row 6 col 3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::SetBoard(program, c.board);
    if (program.Board().InStepMode == 0) program.Main().StepMode.RaiseClick();
    std::string shown;
    // The first pause is seen, then a new game ends the solve.
    platform.yieldActions.push_back([&] {
      shown = program.Main().TrackIt.Caption();
      program.Main().Command1.RaiseClick();
    });
    program.Main().Solvit.RaiseClick();
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace
}  // namespace kvx
