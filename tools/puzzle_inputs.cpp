// puzzle_inputs.cpp: collections and grids read from the disk, and their import as puzzle files.
#include "puzzle_inputs.h"

#include <filesystem>

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/utf8_paths.h"

namespace kvx::tool {

namespace {

namespace fs = std::filesystem;

// No puzzle line is this long, nor any grid row: a longer line is a problem as it stands, and no more of it
// is kept, however long it is.
constexpr std::size_t kLongestLine = 1 << 16;

bool IsGridName(const std::string& file) {
  const std::string extension = paths::Lower(Utf8Text(Utf8Path(file).extension()));
  return extension == ".sdk" || extension == ".ss";
}

// Why a file cannot be opened to be read, in the words the tool uses.
std::string OpenFailure(const RunTimeError& error) {
  switch (error.number) {
    case err::FileNotFound:
    case err::PathNotFound: return "there is no such file";
    case err::PathFileAccess: return "it is no plain file";
    default: return "it cannot be opened";
  }
}

void Report(std::ostream& problems, const std::string& file, const CollectionProblem& problem) {
  // One write a line: the error stream writes each piece at once, and a collection may have millions.
  const std::string line =
      file + ":" + std::to_string(problem.line) + ": not a puzzle: " + problem.reason + "\n";
  problems.write(line.data(), static_cast<std::streamsize>(line.size()));
}

// The puzzle as the text of a puzzle file of the program's own.
std::string PuzzleFileText(const std::string& givens) {
  std::string text;
  for (const std::string& line : PuzzleFileLines(givens)) text += line + "\r\n";
  return text;
}

}  // namespace

std::string ImportedName(const std::string& collection, std::size_t number, std::size_t count) {
  std::string digits = std::to_string(number);
  const std::size_t width = std::to_string(count).size();
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return "Sudoku" + collection + "-" + digits + ".txt";
}

OtherLayout::OtherLayout(const std::string& file) : file_(file), files_({}), grid_(IsGridName(file)) {
  Open();
}

void OtherLayout::Open() {
  lines_.reset();
  gridDone_ = false;
  failure_.clear();
  try {
    lines_.emplace(files_.OpenLines(file_, LineEnds::Any));
  } catch (const RunTimeError& error) {
    failure_ = OpenFailure(error);
  }
}

bool OtherLayout::Next(CollectedPuzzle& puzzle,
                       const std::function<void(const CollectionProblem&)>& problem) {
  if (!lines_ || gridDone_) return false;
  std::string line;
  Collection read;
  GridReader grid;
  try {
    while (lines_->Next(line, kLongestLine)) {
      const std::int64_t number = lines_->Count();
      if (lines_->Over()) {
        lines_->SkipRest();
        read.problems.push_back({number, "it is longer than any puzzle line"});
      } else if (grid_) {
        grid.Take(line, number);
      } else {
        ReadCollectionLine(line, number, read);
      }
      for (const CollectionProblem& found : read.problems) problem(found);
      read.problems.clear();
      if (!read.puzzles.empty()) {
        puzzle = std::move(read.puzzles.front());
        return true;
      }
    }
  } catch (const RunTimeError&) {
    failure_ = "it cannot be read";
    lines_.reset();
    return false;
  }
  if (!grid_) return false;
  gridDone_ = true;
  read = grid.Finish();
  for (const CollectionProblem& found : read.problems) problem(found);
  if (read.puzzles.empty()) return false;
  puzzle = std::move(read.puzzles.front());
  return true;
}

std::size_t OtherLayout::Count() {
  std::size_t count = 0;
  CollectedPuzzle puzzle;
  while (Next(puzzle, [](const CollectionProblem&) {})) ++count;
  const std::string failure = failure_;
  Open();
  if (failure_.empty()) failure_ = failure;
  return count;
}

PuzzleInputs::PuzzleInputs(const std::vector<std::string>& files, std::ostream& problems)
    : problems_(problems) {
  for (const std::string& file : files) {
    std::error_code ec;
    const fs::path full = fs::absolute(Utf8Path(file), ec);
    Input input{file, Utf8Text(full.parent_path()), Utf8Text(full.filename())};
    OtherLayout layout(file);
    input.count = layout.Count();
    // No line is a puzzle: a puzzle file of the program's own, which the loader reads as it is and says why
    // it does not load, as it does for a file that is not there.
    input.ownFile = !layout.Failure().empty() || (!layout.Grid() && input.count == 0);
    total_ += input.ownFile ? 1 : input.count;
    inputs_.push_back(std::move(input));
  }
}

std::optional<PuzzleInput> PuzzleInputs::Next() {
  for (;;) {
    if (next_ == inputs_.size()) return std::nullopt;
    const Input& input = inputs_[next_];
    if (input.ownFile) {
      ++next_;
      return PuzzleInput{input.file, 0, input.folder, input.name, std::nullopt};
    }
    if (!reading_) {
      reading_ = std::make_unique<OtherLayout>(input.file);
      taken_ = 0;
    }
    CollectedPuzzle puzzle;
    const bool found = reading_->Next(puzzle, [this, &input](const CollectionProblem& problem) {
      Report(problems_, input.file, problem);
      clean_ = false;
    });
    if (found) {
      const std::string stem = Utf8Text(Utf8Path(input.name).stem());
      return PuzzleInput{input.file, puzzle.line, input.folder, ImportedName(stem, ++taken_, input.count),
                         PuzzleFileText(puzzle.givens)};
    }
    if (!reading_->Failure().empty()) {
      problems_ << input.file << ": " << reading_->Failure() << "\n";
      clean_ = false;
    }
    reading_.reset();
    ++next_;
  }
}

Status Import(const std::string& folder, const std::vector<std::string>& files, std::ostream& out,
              std::ostream& problems) {
  std::error_code ec;
  if (!fs::is_directory(Utf8Path(folder), ec)) {
    problems << "kvx-sudoku-solve: " << folder << " is no folder; nothing was imported.\n";
    return kUsageOrLoad;
  }
  TextFiles disk({});
  Status status = kFilled;
  for (const std::string& file : files) {
    OtherLayout layout(file);
    // Counted first, for the width of the numbers in the names; a file that fails in this reading is
    // refused before anything of it is written.
    const std::size_t count = layout.Count();
    if (!layout.Failure().empty()) {
      problems << file << ": " << layout.Failure() << "\n";
      status = kUsageOrLoad;
      continue;
    }
    const std::string stem = Utf8Text(Utf8Path(file).stem());
    std::size_t taken = 0, written = 0;
    CollectedPuzzle puzzle;
    bool usable = true;
    while (usable && layout.Next(puzzle, [&](const CollectionProblem& problem) {
      Report(problems, file, problem);
      status = std::max(status, kNotFilled);
    })) {
      const std::string path = paths::Join(folder, ImportedName(stem, ++taken, count));
      try {
        if (disk.WriteNew(path, PuzzleFileLines(puzzle.givens))) {
          ++written;
          continue;
        }
        problems << file << ":" << puzzle.line << ": " << path << " is there already; it was left as it is\n";
        status = std::max(status, kNotFilled);
      } catch (const RunTimeError& error) {
        problems << file << ":" << puzzle.line << ": " << path;
        if (error.number == err::BadFileName)
          problems << " could not be written: its name is longer than the file system allows";
        else
          problems << " could not be written: " << error.description << " (error " << error.number << ")";
        problems << "; the rest of " << file << " was not imported\n";
        // Every name of this collection is as long, or the folder cannot take files: the next file may do.
        status = kUsageOrLoad;
        usable = false;
      }
    }
    if (usable && !layout.Failure().empty()) {
      problems << file << ": " << layout.Failure() << "\n";
      status = kUsageOrLoad;
    }
    out << file << ": " << written << " of " << count << (count == 1 ? " puzzle" : " puzzles")
        << " written to " << folder << "\n";
  }
  return status;
}

}  // namespace kvx::tool
