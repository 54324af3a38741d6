// fuzz_history.cpp: any bytes as the folder history that start-up reads on a later run.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvx::fuzz::WriteFile("SudokuClear.sys", "Sudoku first loaded 03-29-2006 14:05:09\r\n");
  kvx::fuzz::WriteFile("SudokuSettings.sys", "/\r\n/\r\n");
  kvx::fuzz::WriteFile("SudokuHistory.sys", std::string_view(reinterpret_cast<const char*>(data), size));
  kvx::fuzz::FuzzProgram fuzz;
  fuzz.program.StartUp();
  // EXIT writes back what was read, sorted.
  fuzz.program.Main().SudokuDirectory.RaiseClick();
  fuzz.program.DirForm().Quit.RaiseClick();
  // A history that could not be read is kept aside, a file for each such input: gone before the next.
  for (const auto& entry : std::filesystem::directory_iterator(kvx::fuzz::Folder())) {
    if (entry.path().filename().string().starts_with("SudokuHistory.sys.unreadable-"))
      std::filesystem::remove(entry.path());
  }
  return 0;
}
