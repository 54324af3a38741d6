// program_probe.h: the way inside a Program, for the tests and benchmarks of one part through a whole
// program: a case that the controls would set up only in many steps is written into the state directly, and
// a part's own verbs are run without a control. The program itself never includes this.
#pragma once

#include "program/program.h"

namespace kvx {

class ProgramProbe {
 public:
  explicit ProgramProbe(Program& program) : program_(program) {}

  // The state, writable.
  BoardState& Board() { return program_.board_; }
  FileSelectionState& Files() { return program_.files_; }
  ErrorState& Errors() { return program_.errors_; }
  SolveState& LastSolve() { return program_.solver_.solve; }

  // The parts whose verbs no control runs alone.
  BoardOps& Ops() { return program_.ops_; }
  Choices& Assessment() { return program_.choices_; }
  Rules& RulesPart() { return program_.rules_; }
  AnswersFiles& Answers() { return program_.answers_; }
  DigitEntry& Digits() { return program_.digits_; }
  PermSearch& Search() { return program_.search_; }
  Solver& SolverPart() { return program_.solver_; }

 private:
  Program& program_;
};

}  // namespace kvx
