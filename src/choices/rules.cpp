// rules.cpp: the single-placement rules, working from the choices the last assessment left.
#include "choices/rules.h"

#include <bit>

namespace kvx {

namespace {

char DigitChar(int digit) {
  return static_cast<char>('0' + digit);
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

std::uint16_t Rules::ScanUnit(const std::array<std::uint8_t, 9>& boxes) {
  UnitDigitCount.fill(0);
  std::uint16_t once = 0, twice = 0;
  for (const std::uint8_t b : boxes) {
    const std::uint16_t choices = board_.BoxChoices[b];
    if (choices == 0) continue;
    twice |= static_cast<std::uint16_t>(once & choices);
    once |= choices;
    for (std::uint16_t left = choices; left != 0; left &= static_cast<std::uint16_t>(left - 1)) {
      const int d = std::countr_zero(left) + 1;
      ++UnitDigitCount[static_cast<std::size_t>(d)];
      UnitDigitBox[static_cast<std::size_t>(d)] = b;
    }
  }
  return static_cast<std::uint16_t>(once & ~twice);
}

void Rules::ShowPlacement(const char* ruleText, int digit, int box, bool choicesBoxToo) {
  Label& shown = main_.H1(box);
  if (board_.ChoicesShown == 1) {
    shown.SetCaption(std::string(1, DigitChar(digit)));
    CaptionsWritten = true;
    shown.Refresh();
  }
  if (board_.InStepMode != 1) return;
  shown.SetCaption(std::string(1, DigitChar(digit)));
  CaptionsWritten = true;
  shown.SetBackColour(colour::Yellow);
  shown.Refresh();
  if (choicesBoxToo) {
    main_.H3(box).SetBackColour(colour::Yellow);
    main_.H3(box).Refresh();
  }
  TrackRuleText = ruleText;
  TrackDigit = digit;
  TrackBox = box;
  TrackPlacement();
  WaitForStep();
  shown.SetBackColour(board_.BoxColour);
  if (choicesBoxToo) main_.H3(box).SetBackColour(board_.BoxColour);
}

void Rules::SingleAvailable() {
  ProgressFlag = 0;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const std::uint16_t choices = board_.BoxChoices[static_cast<std::size_t>(b)];
    if (!std::has_single_bit(choices)) continue;
    const int d = std::countr_zero(choices) + 1;
    board_.BoxValue.Set(b, d);
    ProgressFlag = 1;
    ShowPlacement("Single available, digit ", d, b, true);
    return;
  }
}

void Rules::OnlySingleForSquare() {
  ProgressFlag = 0;
  for (int s = 1; s <= 9; ++s) {
    CurrentSquare = s;
    SquareFirstBox();
    choices_.LocateBox();
    const std::uint16_t confined =
        ScanUnit(topo::kUnitTable.boxes[static_cast<std::size_t>(topo::kSquareUnit + s - 1)]);
    for (int d = 1; d <= 9; ++d) {
      if (!(confined & topo::Bit(d))) continue;
      // The box is kept here, so a Show Choices during the pause cannot move it.
      const int b = UnitDigitBox[static_cast<std::size_t>(d)];
      board_.BoxValue.Set(b, d);
      ProgressFlag = 1;
      ShowPlacement("Only single for square, digit ", d, b, false);
      main_.H1(b).SetBackColour(board_.BoxColour);
      main_.H1(b).Refresh();
    }
    if (ProgressFlag == 1) return;
  }
}

void Rules::OnlySingleForLine(int firstUnit, const char* ruleText) {
  ProgressFlag = 0;
  for (int line = 0; line < 9; ++line) {
    const std::uint16_t confined =
        ScanUnit(topo::kUnitTable.boxes[static_cast<std::size_t>(firstUnit + line)]);
    if (confined == 0) continue;
    // Only the lowest confined digit of the first line that has one; the digit goes in after it is shown.
    const int d = std::countr_zero(confined) + 1;
    const int b = UnitDigitBox[static_cast<std::size_t>(d)];
    ShowPlacement(ruleText, d, b, false);
    board_.BoxValue.Set(b, d);
    ProgressFlag = 1;
    return;
  }
}

void Rules::OnlySingleForColumn() {
  OnlySingleForLine(topo::kColumnUnit, "Only single for column ");
}

void Rules::OnlySingleForRow() {
  OnlySingleForLine(topo::kRowUnit, "Only single for row, digit ");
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
