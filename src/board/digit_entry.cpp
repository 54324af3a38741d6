// digit_entry.cpp: selecting boxes and keying digits.
#include "board/digit_entry.h"

namespace kvx {

void DigitEntry::H1_Click(int) {}
void DigitEntry::H3_Click(int) {}
void DigitEntry::Command1_KeyPress(int&) {}
void DigitEntry::PlaceKeyDigit() {}
void DigitEntry::CountBlanks() {}
void DigitEntry::Check1_Click() {}
void DigitEntry::Check1_MouseUp() {}

}  // namespace kvx
