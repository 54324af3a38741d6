// assessment.cpp: choice assessment by row, column and square masks, records built only when asked for.
#include "choices/assessment.h"

#include <bit>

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
  auto& choices = board_.BoxChoices;
  std::uint64_t low = 0, high = 0;
  int lastBlank = 0;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    if (grid.Blank(b)) {
      choices[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(~grid.SeenFrom(b) & topo::kAllDigits);
      if (b <= 64) {
        low |= std::uint64_t{1} << (b - 1);
      } else {
        high |= std::uint64_t{1} << (b - 65);
      }
      lastBlank = b;
    } else {
      choices[static_cast<std::size_t>(b)] = 0;
    }
  }
  blankLow_ = low;
  blankHigh_ = high;
  assessmentCount_ = std::popcount(low) + std::popcount(high);
  // The assessment leaves the last blank box located, as assessing box by box would.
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
    if (blank) records.push_back(AssessmentRecord(b, board_.BoxChoices[static_cast<std::size_t>(b)]));
  }
  return records;
}

void Choices::ShowAvailable() {
  const bool showTexts = board_.ChoicesShown == 1;
  for (int b = 1; b <= topo::kBoxes; ++b) {
    const std::uint16_t digits = board_.BoxChoices[static_cast<std::size_t>(b)];
    TextBox& box = main_.H3(b);
    if (showTexts) box.SetText(DigitSetText(digits));
    box.SetToolTipDigits(digits);
  }
}

void Choices::Workings_Click() {
  FirstAssessment();
  for (int b = 1; b <= topo::kBoxes; ++b) main_.H3(b).SetText(board_.ChoicesText(b));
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
