// checking.cpp: comparing the board with its answers.
#include "board/checking.h"

namespace kvx {

void Checking::CheckResults_Click() {}
void Checking::Answers_Click() {}

}  // namespace kvx
