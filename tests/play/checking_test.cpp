// checking_test.cpp: Check Results' flags and labels, Show Answers, and the warnings when no answers are
// known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace kvx {
namespace {

using test::ProgramTest;

class CheckingTest : public ProgramTest {
 protected:
  std::vector<int> Blanks() const {
    std::vector<int> blanks;
    for (int b = 1; b <= 81; ++b) {
      if (program.Board().BoxGiven[b] == 0) blanks.push_back(b);
    }
    return blanks;
  }
  void Put(int box, int digit) {
    program.Main().H1(box).RaiseClick();
    program.Main().Command1.RaiseKeyPress('0' + digit);
  }
  int Answer(int box) const { return program.Board().BoxAnswer[box]; }
};

TEST_F(CheckingTest, CheckResultsHasThreeOutcomes) {
  struct Case {
    const char* name;
    int wrong;      // boxes keyed with a wrong digit
    bool fillRest;  // every other blank box keyed right; else left blank
    bool allCorrect, exceptBlanks;
  };
  const std::vector<Case> cases = {
      {"NothingKeyed_CorrectExceptBlanks", 0, false, false, true},
      {"OneWrongAndBlanks_NeitherLabel", 1, false, false, false},
      {"OneWrongNoBlanks_NeitherLabel", 1, true, false, false},
      {"FullAndRight_AllCorrect", 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    program.Main().Command1.RaiseClick();  // a fresh game
    const std::vector<int> blanks = Blanks();
    for (std::size_t i = 0; i < blanks.size(); ++i) {
      const int b = blanks[i];
      if (static_cast<int>(i) < c.wrong) {
        Put(b, Answer(b) % 9 + 1);
      } else if (c.fillRest) {
        Put(b, Answer(b));
      }
    }
    program.Main().ClearBoxCol.RaiseClick();
    program.Main().CheckResults.SetFocus();
    program.Main().CheckResults.RaiseClick();
    EXPECT_EQ(program.Main().Label4.Visible(), c.allCorrect);
    EXPECT_EQ(program.Main().Label12.Visible(), c.exceptBlanks);
    for (int b = 1; b <= 81; ++b) {
      const bool matches = program.Main().H1(b).Caption() == std::to_string(Answer(b));
      EXPECT_EQ(program.Main().H1(b).BackColour(), matches ? colour::Cyan : colour::Blue) << "box " << b;
    }
    EXPECT_TRUE(program.Main().CheckResults.HasFocus());
  }
}

TEST_F(CheckingTest, MatchingBoxesKeepTheirColourAndAllCorrectStaysShown) {
  const std::vector<int> blanks = Blanks();
  for (const int b : blanks) Put(b, Answer(b));
  program.Main().H1(blanks[0]).RaiseClick();  // yellow
  program.Main().CheckResults.RaiseClick();
  ASSERT_TRUE(program.Main().Label4.Visible());
  EXPECT_EQ(program.Main().H1(blanks[0]).BackColour(), colour::Yellow);
  program.Main().Command1.RaiseKeyPress('0');
  program.Main().CheckResults.RaiseClick();
  EXPECT_TRUE(program.Main().Label4.Visible());
  EXPECT_EQ(program.Main().H1(blanks[0]).BackColour(), colour::Blue);
}

TEST_F(CheckingTest, ShowAnswersWritesEveryAnswerAndAZeroWhereNoneIsKnown) {
  Inside().Board().BoxAnswer[7] = 0;
  Inside().Board().ChoicesShown = 1;
  program.Main().Workings.SetFocus();
  program.Main().Answers.RaiseClick();
  EXPECT_EQ(program.Main().H3(1).Text(), std::to_string(Answer(1)));
  EXPECT_EQ(program.Main().H3(7).Text(), "0");
  EXPECT_EQ(program.Board().ChoicesShown, 1);
  EXPECT_TRUE(program.Main().Command1.HasFocus());
  // With no known answer, box 7 is flagged whatever it shows.
  program.Main().CheckResults.RaiseClick();
  EXPECT_EQ(program.Main().H1(7).BackColour(), colour::Blue);
}

TEST_F(CheckingTest, WithoutAnswersBothButtonsWarnAndChangeNothing) {
  Inside().Board().AnswersMissing = 1;
  program.Main().H3(3).SetText("notes");
  program.Main().CheckResults.RaiseClick();
  program.Main().Answers.RaiseClick();
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0].text, "No answers supplied to check!");
  EXPECT_EQ(platform.messages[0].kind, MessageKind::Warning);
  EXPECT_EQ(platform.messages[1].text, "No answers supplied");
  EXPECT_EQ(platform.messages[1].kind, MessageKind::Warning);
  EXPECT_EQ(platform.beeps, 2);
  EXPECT_EQ(program.Main().H3(3).Text(), "notes");
  EXPECT_FALSE(program.Main().Label12.Visible());
  for (int b = 1; b <= 81; ++b) EXPECT_EQ(program.Main().H1(b).BackColour(), colour::Cyan) << "box " << b;
}

TEST_F(CheckingTest, ShowAnswersLeavesTheFocusAloneWhileSetNewGameIsHidden) {
  program.Main().Command1.SetVisible(false);
  program.Main().StepIt.SetFocus();
  program.Main().Answers.RaiseClick();
  EXPECT_TRUE(program.Main().StepIt.HasFocus());
}

}  // namespace
}  // namespace kvx
