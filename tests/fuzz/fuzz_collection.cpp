// fuzz_collection.cpp: any bytes as a file given to --rate or --import: what it holds is decided, and its
// puzzles read twice over alike, each of 81 boxes, in bounded memory.
#include <cstdlib>

#include "fuzz_support.h"
#include "puzzlefiles/collection_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kvx::fuzz::WriteFile("collection.txt", bytes);
  const kvx::TextFiles files({});
  kvx::PuzzleSource source(files, (kvx::fuzz::Folder() / "collection.txt").string());
  const kvx::Collection text = kvx::ReadPuzzles(bytes);
  std::size_t count = 0;
  kvx::CollectedPuzzle puzzle;
  while (source.Next(puzzle, [](const kvx::CollectionProblem& problem) {
    if (problem.line < 1 || problem.reason.empty()) std::abort();
  })) {
    if (puzzle.givens.size() != 81 || puzzle.givens.find_first_not_of("0123456789") != std::string::npos ||
        count >= text.puzzles.size() || text.puzzles[count].givens != puzzle.givens)
      std::abort();
    ++count;
  }
  if (source.Holds() == kvx::FileHolds::Puzzles && (count == 0 || count != source.Count())) std::abort();
  if (source.Holds() == kvx::FileHolds::NoPuzzle && !text.puzzles.empty()) std::abort();
  return 0;
}
