// fuzz_solve.cpp: any bytes as a puzzle file, then Solve It on whatever loaded, long searches declined.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvx::fuzz::WriteFile("SudokuFuzz.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  kvx::fuzz::FuzzProgram fuzz;
  if (fuzz.Load("SudokuFuzz.txt")) fuzz.program.Main().Solvit.RaiseClick();
  return 0;
}
