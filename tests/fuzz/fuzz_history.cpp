// fuzz_history.cpp: any bytes as the folder history that start-up reads on a later run.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvx::fuzz::WriteFile("SudokuClear.sys", "Sudoku first loaded 03-29-2006 14:05:09\r\n");
  kvx::fuzz::WriteFile("SudokuSettings.sys", "/\r\n/\r\n");
  kvx::fuzz::WriteFile("SudokuHistory.sys", std::string_view(reinterpret_cast<const char*>(data), size));
  kvx::fuzz::FuzzProgram fuzz;
  fuzz.program.StartUp();
  // EXIT writes back what was read, sorted.
  fuzz.program.main.SudokuDirectory.RaiseClick();
  fuzz.program.dirForm.Quit.RaiseClick();
  return 0;
}
