// collection_files.h: files read as puzzles by what they hold, the one reading of --rate and --import: a
// puzzle file of the program's own, left to its loader, or collections and grids read a puzzle at a time;
// and the import of their puzzles as puzzle files. No file, however large, is held whole.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "puzzlefiles/collections.h"
#include "storage/files.h"

namespace kvx {

enum class FileHolds {
  // A puzzle file of the program's own, for its loader: nine rows of at most nine box characters (digits,
  // blanks, spaces, commas), then the end, an empty line or nine rows of answers, and no other puzzle after
  // them. So are a file that cannot be opened, and one of fewer lines, whose loader says why it does not
  // load.
  PuzzleFile,
  // Puzzles of the layouts of collections.h.
  Puzzles,
  // Nothing a puzzle can be read from.
  NoPuzzle,
};

// The name that stands for standard input: a collection read as it comes, once through.
inline constexpr const char* kStandardInput = "-";

// A file read as puzzles.
class PuzzleSource {
 public:
  // Reads the file once through, saying nothing of its problems: what it holds, and how many puzzles.
  // Standard input is not read ahead: it holds puzzles, of a count not known (0) until they are read, and
  // its lines are numbered from the first it gives.
  PuzzleSource(const TextFiles& files, std::string file);
  PuzzleSource(const PuzzleSource&) = delete;
  PuzzleSource& operator=(const PuzzleSource&) = delete;

  FileHolds Holds() const { return holds_; }
  // Why the file cannot be opened, or could not be read to its end; "" while it can.
  const std::string& Failure() const { return failure_; }
  // The puzzles it holds: 1 for a puzzle file of the program's own.
  std::size_t Count() const { return count_; }
  // For a file that holds no puzzle: why, with the line that made it so (0 when no line did).
  const CollectionProblem& Refusal() const { return refusal_; }

  // The next of its puzzles, from the first on; each line that is no puzzle goes to `problem` as it is
  // found. False at the end, or where the file could not be read further (Failure says why).
  bool Next(CollectedPuzzle& puzzle, const ProblemSink& problem);
  // A puzzle file of the program's own: the lines its loader reads (the puzzle, and the answers up to an
  // empty line that ends them), or why its loader would not load it.
  const std::vector<std::string>& OwnLines() const { return ownLines_; }
  const std::string& OwnFault() const { return ownFault_; }

 private:
  void Read();

  const TextFiles& files_;
  std::string file_;
  FileHolds holds_ = FileHolds::PuzzleFile;
  std::size_t count_ = 0;
  std::string failure_;
  CollectionProblem refusal_;
  std::vector<std::string> ownLines_;
  std::string ownFault_;
  // The reading of Next.
  std::optional<LineReader> reader_;
  PuzzleLines lines_;
  bool started_ = false;
  bool standardInput_ = false;
};

// The name an import gives a collection's puzzle: "Sudoku", the collection's name, "-" and the puzzle's
// number, padded with zeros to as many digits as the collection has puzzles, and ".txt".
std::string ImportedName(const std::string& collection, std::size_t number, std::size_t count);

enum class ImportStatus { AllWritten = 0, SomeSkipped = 1, Unusable = 2 };

// Writes each puzzle of the files as a puzzle file into the folder, never over a file that is there: a
// puzzle file of the program's own as its loader reads it, any other puzzle as nine rows of digits. What was
// written goes to `out`, what was skipped to `problems`.
ImportStatus Import(const std::string& folder, const std::vector<std::string>& files, std::ostream& out,
                    std::ostream& problems);

// "FILE:LINE: not a puzzle: why", in one write.
void ReportProblem(std::ostream& problems, const std::string& file, const CollectionProblem& problem);

}  // namespace kvx
