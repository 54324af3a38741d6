// rules.cpp: the single-placement rules.
#include "choices/rules.h"

namespace kvx {

void Rules::SingleAvailable() { ProgressFlag = 0; }
void Rules::OnlySingleForSquare() { ProgressFlag = 0; }
void Rules::OnlySingleForColumn() { ProgressFlag = 0; }
void Rules::OnlySingleForRow() { ProgressFlag = 0; }
void Rules::TrackPlacement() {}
void Rules::WaitForStep() {}
void Rules::SquareFirstBox() {}

}  // namespace kvx
