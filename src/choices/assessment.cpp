// assessment.cpp: the choices of every blank box and their display, records built only when asked for.
#include "choices/assessment.h"

#include <bit>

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
  engine_.Assess();
  // The assessment leaves the last blank box located, as assessing box by box would.
  const auto& blanks = engine_.AssessedBlanks();
  const int lastBlank = blanks[1] != 0   ? 64 + 64 - std::countl_zero(blanks[1])
                        : blanks[0] != 0 ? 64 - std::countl_zero(blanks[0])
                                         : 0;
  if (lastBlank != 0) {
    locate.CurrentBox = lastBlank;
    LocateBox();
  }
}

int Choices::AssessmentCount() const {
  const auto& blanks = engine_.AssessedBlanks();
  return std::popcount(blanks[0]) + std::popcount(blanks[1]);
}

std::vector<std::string> Choices::AssessmentRecords() const {
  std::vector<std::string> records;
  records.reserve(static_cast<std::size_t>(AssessmentCount()));
  const auto& blanks = engine_.AssessedBlanks();
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const bool blank = b <= 64 ? (blanks[0] >> (b - 1)) & 1 : (blanks[1] >> (b - 65)) & 1;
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
