// solver.cpp: the solve's control flow.
#include "solver/solver.h"

namespace kvx {

void Solver::Solvit_Click() {}
void Solver::StepMode_Click() {}
void Solver::StepIt_Click() {}
void Solver::AutoSolve() {}
void Solver::Text1_KeyPress(int&) {}
bool Solver::Paused() const { return false; }
void Solver::AbandonPaused() {}

}  // namespace kvx
