// collection_files.cpp: what a file holds, its puzzles read from the disk, and their import as puzzle files.
#include "puzzlefiles/collection_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/errors.h"
#include "base/paths.h"
#include "puzzlefiles/puzzle_file.h"
#include "storage/utf8_paths.h"

namespace kvx {

namespace {

namespace fs = std::filesystem;

// A puzzle file of the program's own has its puzzle from line 1, and its answers, read as a grid, from
// line 10.
constexpr std::int64_t kAnswersLine = 10;

// Why a file cannot be opened to be read, in the words the tool uses.
std::string OpenFailure(const RunTimeError& error) {
  switch (error.number) {
    case err::FileNotFound:
    case err::PathNotFound: return "there is no such file";
    case err::PathFileAccess: return "it is no plain file";
    default: return "it cannot be opened";
  }
}

// The file, and the line when there is one, as a report names them.
std::string Where(const std::string& file, std::int64_t line) {
  return line == 0 ? file : file + ":" + std::to_string(line);
}

// Standard input, read as it comes; it cannot be read again.
class StandardInput final : public ByteSource {
 public:
  std::size_t Read(char* into, std::size_t size) override {
    const std::size_t n = std::fread(into, 1, size, stdin);
    if (n == 0 && std::ferror(stdin)) throw RunTimeError(err::DeviceIO);
    return n;
  }
  void Rewind() override {}
};

}  // namespace

PuzzleSource::PuzzleSource(const TextFiles& files, std::string file) : files_(files), file_(std::move(file)) {
  if (file_ == kStandardInput) {
    standardInput_ = true;
    holds_ = FileHolds::Puzzles;
    return;
  }
  Read();
}

void PuzzleSource::Read() {
  std::size_t found = 0;
  // A puzzle that no puzzle file of the program's own can hold where it stands.
  bool foreign = false;
  std::optional<CollectionProblem> first;
  bool opened = false;
  try {
    LineReader reader = files_.OpenLines(file_, LineEnds::Any);
    opened = true;
    PuzzleLines lines;
    CollectedPuzzle puzzle;
    const ProblemSink earliest = [&first](const CollectionProblem& problem) {
      if (!first || problem.line < first->line) first = problem;
    };
    while (ReadPuzzle(reader, lines, puzzle, earliest)) {
      ++found;
      foreign = foreign || (puzzle.line != 1 && puzzle.line != kAnswersLine);
    }
    if (!foreign) {
      // Its loader ends lines as the program's files end them.
      LineReader own = files_.OpenLines(file_, LineEnds::Program);
      // Puzzles found where a puzzle file has its own: it is one to its loader, whatever stands for a blank.
      if (std::optional<PuzzleFileShape> shape = ReadPuzzleFileShape(own, found > 0)) {
        holds_ = FileHolds::PuzzleFile;
        count_ = 1;
        ownLines_ = std::move(shape->lines);
        ownFault_ = std::move(shape->fault);
        return;
      }
    }
  } catch (const RunTimeError& error) {
    // Left to the loader, which says why in its own words.
    failure_ = opened ? "it cannot be read" : OpenFailure(error);
    holds_ = FileHolds::PuzzleFile;
    count_ = 1;
    return;
  }
  if (found == 0) {
    holds_ = FileHolds::NoPuzzle;
    refusal_ = first ? CollectionProblem{first->line, "it holds no puzzle (this line: " + first->reason + ")"}
                     : CollectionProblem{0, "it holds no puzzle, only comments and empty lines"};
    return;
  }
  holds_ = FileHolds::Puzzles;
  count_ = found;
}

bool PuzzleSource::Next(CollectedPuzzle& puzzle, const ProblemSink& problem) {
  if (holds_ != FileHolds::Puzzles || !failure_.empty()) return false;
  try {
    if (!started_) {
      started_ = true;
      if (standardInput_)
        reader_.emplace(std::make_unique<StandardInput>(), LineEnds::Any);
      else
        reader_.emplace(files_.OpenLines(file_, LineEnds::Any));
    }
    if (reader_ && ReadPuzzle(*reader_, lines_, puzzle, problem)) {
      if (standardInput_) ++count_;
      return true;
    }
  } catch (const RunTimeError& error) {
    failure_ = reader_ ? "it cannot be read" : OpenFailure(error);
  }
  reader_.reset();
  return false;
}

std::string ImportedName(const std::string& collection, std::size_t number, std::size_t count) {
  std::string digits = std::to_string(number);
  const std::size_t width = std::to_string(count).size();
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return "Sudoku" + collection + "-" + digits + ".txt";
}

void ReportProblem(std::ostream& problems, const std::string& file, const CollectionProblem& problem) {
  // One write a line: the error stream writes each piece at once, and a collection may have millions.
  const std::string line = Where(file, problem.line) + ": not a puzzle: " + problem.reason + "\n";
  problems.write(line.data(), static_cast<std::streamsize>(line.size()));
}

ImportStatus Import(const std::string& folder, const std::vector<std::string>& files, std::ostream& out,
                    std::ostream& problems) {
  std::error_code ec;
  if (!fs::is_directory(Utf8Path(folder), ec)) {
    problems << "kvx-sudoku-solve: " << folder << " is no folder; nothing was imported.\n";
    return ImportStatus::Unusable;
  }
  TextFiles disk({});
  ImportStatus status = ImportStatus::AllWritten;
  const auto worsen = [&status](ImportStatus to) { status = std::max(status, to); };
  for (const std::string& file : files) {
    if (file == kStandardInput) {
      // Its puzzles' names are numbered to their count, which standard input does not tell ahead.
      problems << "kvx-sudoku-solve: standard input cannot be imported; save it as a file first\n";
      worsen(ImportStatus::Unusable);
      continue;
    }
    // Read through first, for what it holds and the width of the numbers in the names; a file that fails
    // in this reading is refused before anything of it is written.
    PuzzleSource source(disk, file);
    if (!source.Failure().empty()) {
      problems << file << ": " << source.Failure() << "\n";
      worsen(ImportStatus::Unusable);
      continue;
    }
    if (source.Holds() == FileHolds::NoPuzzle) {
      problems << Where(file, source.Refusal().line) << ": " << source.Refusal().reason << "\n";
      worsen(ImportStatus::Unusable);
      continue;
    }
    if (!source.OwnFault().empty()) {
      problems << file << ": " << source.OwnFault() << "; as a puzzle file it would not load\n";
      worsen(ImportStatus::Unusable);
      continue;
    }
    const std::size_t count = source.Count();
    const std::string stem = Utf8Text(Utf8Path(file).stem());
    std::size_t taken = 0, written = 0;
    bool usable = true;
    // False when the rest of the file cannot be written either.
    const auto write = [&](std::int64_t line, const std::vector<std::string>& lines) {
      const std::string path = paths::Join(folder, ImportedName(stem, ++taken, count));
      try {
        if (disk.WriteNew(path, lines)) {
          ++written;
          return true;
        }
        problems << Where(file, line) << ": " << path << " is there already; it was left as it is\n";
        worsen(ImportStatus::SomeSkipped);
        return true;
      } catch (const RunTimeError& error) {
        problems << Where(file, line) << ": " << path;
        if (error.number == err::BadFileName)
          problems << " could not be written: its name is longer than the file system allows";
        else
          problems << " could not be written: " << error.description << " (error " << error.number << ")";
        problems << "; the rest of " << file << " was not imported\n";
        // Every name of this collection is as long, or the folder cannot take files: the next file may do.
        worsen(ImportStatus::Unusable);
        return false;
      }
    };
    if (source.Holds() == FileHolds::PuzzleFile) {
      usable = write(0, source.OwnLines());
    } else {
      const ProblemSink skipped = [&](const CollectionProblem& problem) {
        ReportProblem(problems, file, problem);
        worsen(ImportStatus::SomeSkipped);
      };
      CollectedPuzzle puzzle;
      while (usable && source.Next(puzzle, skipped))
        usable = write(puzzle.line, PuzzleFileLines(puzzle.givens));
    }
    if (usable && !source.Failure().empty()) {
      problems << file << ": " << source.Failure() << "\n";
      worsen(ImportStatus::Unusable);
    }
    out << file << ": " << written << " of " << count << (count == 1 ? " puzzle" : " puzzles")
        << " written to " << folder << "\n";
  }
  return status;
}

}  // namespace kvx
