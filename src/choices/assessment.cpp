// assessment.cpp: choice assessment by row, column and square masks, records built only when asked for.
#include "choices/assessment.h"

#include <bit>
#include <cstring>

#include "choices/box_lanes.h"

namespace kvx {

std::string AssessmentRecord(int box, std::uint16_t digitsLeft) {
  std::string record(30, ' ');
  record[0] = static_cast<char>('0' + std::popcount(digitsLeft));
  record.replace(1, 7, "   BSq ");
  record[8] = static_cast<char>('0' + box / 10);
  record[9] = static_cast<char>('0' + box % 10);
  for (int d = 1; d <= 9; ++d) {
    record[static_cast<std::size_t>(10 + 2 * d)] =
        (digitsLeft & topo::Bit(d)) ? static_cast<char>('0' + d) : '0';
  }
  return record;
}

void Choices::FirstAssessment() {
  const Grid& grid = board_.BoxValue;
  std::uint16_t* const choices = board_.BoxChoices.data();
  const std::uint16_t* const open = grid.BlankMasks();
#if defined(__GNUC__)
  // A row at a time: its first eight boxes in the lanes of one vector, the ninth on its own. What the row,
  // each column and each square hold is not a choice, and a filled box has none.
  using Lanes = std::uint16_t __attribute__((vector_size(16)));
  Lanes columns;
  std::memcpy(&columns, grid.ColumnDigits(), sizeof columns);
  const std::uint16_t lastColumn = grid.ColumnDigits()[8];
  for (int band = 0; band < 3; ++band) {
    Lanes squares;
    std::memcpy(&squares, grid.BandDigits(band), sizeof squares);
    const Lanes held = columns | squares;
    const std::uint16_t lastHeld = static_cast<std::uint16_t>(lastColumn | grid.BandDigits(band)[8]);
    for (int r = 3 * band; r < 3 * band + 3; ++r) {
      const std::uint16_t row = grid.UnitDigits(topo::kRowUnit + r);
      Lanes blank;
      std::memcpy(&blank, open + 9 * r + 1, sizeof blank);
      const Lanes left = ~(held | row) & blank;
      std::memcpy(choices + 9 * r + 1, &left, sizeof left);
      choices[9 * r + 9] = static_cast<std::uint16_t>(~(lastHeld | row) & open[9 * r + 9]);
    }
  }
#else
  for (int b = 1; b <= topo::kBoxes; ++b) {
    choices[b] = static_cast<std::uint16_t>(~grid.SeenFrom(b) & open[b]);
  }
#endif
  const auto& blanks = grid.BlankBits();
  blankLow_ = blanks[0];
  blankHigh_ = blanks[1];
  assessmentCount_ = grid.BlankCount();
  // The assessment leaves the last blank box located, as assessing box by box would.
  const int lastBlank = blankHigh_ != 0  ? 64 + 64 - std::countl_zero(blankHigh_)
                        : blankLow_ != 0 ? 64 - std::countl_zero(blankLow_)
                                         : 0;
  if (lastBlank != 0) {
    locate.CurrentBox = lastBlank;
    LocateBox();
  }
}

std::vector<std::string> Choices::AssessmentRecords() const {
  std::vector<std::string> records;
  records.reserve(static_cast<std::size_t>(assessmentCount_));
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const bool blank = b <= 64 ? (blankLow_ >> (b - 1)) & 1 : (blankHigh_ >> (b - 65)) & 1;
    if (blank) records.push_back(AssessmentRecord(b, board_.BoxChoices[b]));
  }
  return records;
}

void Choices::ShowAvailable() {
  showOwed_ = false;
  const std::uint16_t* const digits = board_.BoxChoices.data();
  // A search shows choices thousands of times, most of them unchanged; only this sets the grid's tool tips.
  lanes::ForEachDifferent(digits, tipsShown_.data(), [&](int b) {
    main_.H3(b).SetToolTipDigits(digits[b]);
    tipsShown_[b] = digits[b];
  });
  // The texts may have been changed meanwhile (box numbers, answers, a person's notes), so each is set.
  if (board_.ChoicesShown == 1) {
    for (int b = 1; b <= topo::kBoxes; ++b) main_.H3(b).SetTextDigits(digits[b]);
  }
}

void Choices::Workings_Click() {
  FirstAssessment();
  for (int b = 1; b <= topo::kBoxes; ++b) main_.H3(b).SetTextDigits(board_.BoxChoices[b]);
  board_.ChoicesShown = 1;
}

void Choices::HideChoices_Click() {
  for (int b = 1; b <= topo::kBoxes; ++b) {
    main_.H3(b).SetText("");
    main_.H3(b).SetBackColour(board_.BoxColour);
    main_.H1(b).SetBackColour(board_.BoxColour);
  }
  board_.ChoicesShown = 0;
}

void Choices::LocateBox() {
  const int b = locate.CurrentBox;
  if (b < 1 || b > topo::kBoxes) return;
  locate.CurrentRow = topo::RowOf(b);
  locate.CurrentColumn = topo::ColumnOf(b);
}

}  // namespace kvx
