// rules.cpp: the single-placement rules, working from the choices the last assessment left.
#include "choices/rules.h"

#include <bit>

#include "choices/box_lanes.h"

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

std::uint16_t Rules::ScanUnit(const std::array<std::uint8_t, 9>& boxes) const {
  std::uint16_t once = 0, twice = 0;
  for (const std::uint8_t b : boxes) {
    const std::uint16_t choices = board_.BoxChoices[b];
    twice |= static_cast<std::uint16_t>(once & choices);
    once |= choices;
  }
  return static_cast<std::uint16_t>(once & ~twice);
}

int Rules::BoxOf(int digit, const std::array<std::uint8_t, 9>& boxes) const {
  for (const std::uint8_t b : boxes) {
    if (board_.BoxChoices[b] & topo::Bit(digit)) return b;
  }
  return 0;
}

void Rules::ShowPlacement(const char* ruleText, int digit, int box, bool choicesBoxToo) {
  Label& shown = main_.H1(box);
  if (board_.ChoicesShown == 1) {
    shown.SetCaption(std::string(1, DigitChar(digit)));
    CaptionsWritten = true;
    shown.Refresh();
  }
  if (board_.InStepMode != 1) return;
  // The pause lets the window in: what the loop's assessments owe the choices grid is shown first.
  choices_.ShowOwed();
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
  const int b = lanes::FirstSingle(board_.BoxChoices.data());
  if (b == 0) return;
  const int d = std::countr_zero(board_.BoxChoices[b]) + 1;
  board_.BoxValue.Set(b, d);
  ProgressFlag = 1;
  ShowPlacement("Single available, digit ", d, b, true);
}

void Rules::OnlySingleForSquare() {
  ProgressFlag = 0;
  for (int s = 1; s <= 9; ++s) {
    CurrentSquare = s;
    SquareFirstBox();
    choices_.LocateBox();
    const auto& boxes = topo::kUnitTable.boxes[static_cast<std::size_t>(topo::kSquareUnit + s - 1)];
    const std::uint16_t confined = ScanUnit(boxes);
    if (confined == 0) continue;
    // The boxes are found before any digit goes in, so neither a placement nor a Show Choices during a pause
    // can move them.
    Numbered<int, 9> boxOf{};
    for (int d = 1; d <= 9; ++d) {
      if (confined & topo::Bit(d)) boxOf[d] = BoxOf(d, boxes);
    }
    for (int d = 1; d <= 9; ++d) {
      if (!(confined & topo::Bit(d))) continue;
      const int b = boxOf[d];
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
    const auto& boxes = topo::kUnitTable.boxes[static_cast<std::size_t>(firstUnit + line)];
    const std::uint16_t confined = ScanUnit(boxes);
    if (confined == 0) continue;
    // Only the lowest confined digit of the first line that has one; the digit goes in after it is shown.
    const int d = std::countr_zero(confined) + 1;
    const int b = BoxOf(d, boxes);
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
