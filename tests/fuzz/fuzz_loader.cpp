// fuzz_loader.cpp: any bytes as a puzzle file: the loader loads them or says why not, in bounded memory.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvx::fuzz::WriteFile("SudokuFuzz.txt", std::string_view(reinterpret_cast<const char*>(data), size));
  kvx::fuzz::FuzzProgram fuzz;
  fuzz.Load("SudokuFuzz.txt");
  return 0;
}
