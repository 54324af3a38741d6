// rules.cpp: the single-placement rules and the rule loop as the window shows them.
#include "choices/rules.h"

namespace kvx {

namespace {

// The text of a digit 1..9, with nothing made for it.
std::string_view DigitText(int digit) {
  return std::string_view("0123456789").substr(static_cast<std::size_t>(digit), 1);
}

}  // namespace

bool SolvesUnderWay::Paused() const {
  for (const bool abandoned : abandoned_) {
    if (!abandoned) return true;
  }
  return false;
}

void SolvesUnderWay::AbandonAll() {
  for (auto&& abandoned : abandoned_) abandoned = true;
}

void Rules::Run(Rule rule) {
  ProgressFlag = choices_.Engine().RunRule(rule, *this) ? 1 : 0;
}

void Rules::RuleLoop(int& stallCount) {
  choices_.Engine().RunRules(*this, stallCount);
  choices_.ShowOwed();
}

void Rules::Show(Rule rule, const Placement& placement) {
  const int digit = placement.digit, box = placement.box;
  Label& shown = main_.H1(box);
  if (board_.ChoicesShown == 1) {
    shown.SetCaption(DigitText(digit));
    CaptionsWritten = true;
    shown.Refresh();
  }
  if (board_.InStepMode == 1) {
    const bool choicesBoxToo = rule == Rule::SingleAvailable;
    // The pause lets the window in: what the loop's assessments owe the choices grid is shown first.
    choices_.ShowOwed();
    shown.SetCaption(DigitText(digit));
    CaptionsWritten = true;
    shown.SetBackColour(colour::Yellow);
    shown.Refresh();
    if (choicesBoxToo) {
      main_.H3(box).SetBackColour(colour::Yellow);
      main_.H3(box).Refresh();
    }
    TrackRuleText = RuleText(rule);
    TrackDigit = digit;
    TrackBox = box;
    TrackPlacement();
    WaitForStep();
    // Clicks during the pause may have changed the board.
    choices_.Engine().Unsettle();
    shown.SetBackColour(board_.BoxColour);
    if (choicesBoxToo) main_.H3(box).SetBackColour(board_.BoxColour);
  }
  // The square rule repaints each box it filled in the box colour, in step mode and otherwise.
  if (rule == Rule::OnlySingleForSquare) {
    shown.SetBackColour(board_.BoxColour);
    shown.Refresh();
  }
}

void Rules::TrackPlacement() {
  LocateState& at = choices_.locate;
  const int saved = at.CurrentBox;
  at.CurrentBox = TrackBox;
  choices_.LocateBox();
  main_.TrackIt.SetCaption(TrackRuleText + std::to_string(TrackDigit) + " to box " +
                           std::to_string(TrackBox) + " (row " + std::to_string(at.CurrentRow) + " col " +
                           std::to_string(at.CurrentColumn) + ")");
  at.CurrentBox = saved;
}

void Rules::WaitForStep() {
  board_.StepReleased = false;
  main_.Label7.SetVisible(true);
  ++board_.StepCount;
  main_.Label8.SetCaption(std::to_string(board_.StepCount));
  while (!board_.StepReleased) {
    platform_.Yield();
    if (Solves.InnermostAbandoned()) throw SolveAbandoned{};
  }
}

void Rules::SquareFirstBox() {
  if (CurrentSquare < 1 || CurrentSquare > 9) return;
  choices_.locate.CurrentBox = topo::SquareFirstBox(CurrentSquare);
}

}  // namespace kvx
