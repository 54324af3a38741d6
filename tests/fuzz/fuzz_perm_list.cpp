// fuzz_perm_list.cpp: any bytes as the perm list of a puzzle that searches, then a keyed Perm value; the
// first line of the input is the text keyed.
#include "fuzz_support.h"

namespace {

// Rules stall on this puzzle with three two-choice boxes.
constexpr const char* kPuzzle =
    "001820067\r\n007003000\r\n940007000\r\n000000000\r\n000001305\r\n500000108\r\n095400000\r\n100000000\r\n"
    "070030080\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = std::min(bytes.find('\n'), std::size_t{12});
  const std::string keyed(bytes.substr(0, cut == std::string_view::npos ? bytes.size() : cut));
  kvx::fuzz::WriteFile("SudokuFuzz.txt", kPuzzle);
  kvx::fuzz::WriteFile("PermSudokuFuzz.txt", bytes.substr(std::min(bytes.size(), cut + 1)));
  kvx::fuzz::FuzzProgram fuzz;
  if (!fuzz.Load("SudokuFuzz.txt")) return 0;
  fuzz.program.Main().Text1.SetText(keyed);
  fuzz.program.Main().Text1.RaiseKeyPress(13);
  return 0;
}
