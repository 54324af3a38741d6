// puzzle_inputs.cpp: collections and grids read from the disk, and their import as puzzle files.
#include "puzzle_inputs.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/utf8_paths.h"

namespace kvx::tool {

namespace {

namespace fs = std::filesystem;

// No puzzle line is this long, nor any grid file: a longer line is a problem as it stands, and no more of it
// is kept, however long it is.
constexpr std::size_t kLongestLine = 1 << 16;
constexpr std::size_t kLargestGrid = 1 << 16;

bool IsGridName(const fs::path& path) {
  const std::string extension = paths::Lower(Utf8Text(path.extension()));
  return extension == ".sdk" || extension == ".ss";
}

// Each line of the stream to `take` with its number (lines end at CR LF, LF or CR alone), a line longer
// than kLongestLine cut short and marked. False when the file could not be read to its end.
template <typename Take>
bool ForEachLine(std::istream& in, Take take) {
  std::array<char, 1 << 16> block;
  std::string line;
  bool cut = false, afterCr = false;
  int number = 0;
  const auto end = [&] {
    take(line, ++number, cut);
    line.clear();
    cut = false;
  };
  while (in.read(block.data(), block.size()) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      const char c = block[static_cast<std::size_t>(i)];
      if (afterCr) {
        afterCr = false;
        if (c == '\n') continue;
      }
      if (c == '\r' || c == '\n') {
        afterCr = c == '\r';
        end();
      } else if (line.size() < kLongestLine) {
        line.push_back(c);
      } else {
        cut = true;
      }
    }
  }
  if (!line.empty() || cut) end();
  return !in.bad();
}

}  // namespace

std::string ImportedName(const std::string& collection, std::size_t number, std::size_t count) {
  std::string digits = std::to_string(number);
  const std::size_t width = std::to_string(count).size();
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return "Sudoku" + collection + "-" + digits + ".txt";
}

ReadPuzzles ReadOtherLayout(const std::string& file) {
  ReadPuzzles result;
  const fs::path path = Utf8Path(file);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    result.failure = fs::exists(path, ec) ? "it is no plain file" : "there is no such file";
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    result.failure = "it cannot be opened";
    return result;
  }
  result.grid = IsGridName(path);
  if (result.grid) {
    std::string text(kLargestGrid + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
      result.failure = "it cannot be read";
      return result;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kLargestGrid) {
      result.read.problems.push_back({1, "it is too long for a grid"});
      return result;
    }
    result.read = ReadGrid(text);
    return result;
  }
  const bool whole = ForEachLine(in, [&result](const std::string& line, int number, bool cut) {
    if (cut)
      result.read.problems.push_back({number, "it is longer than any puzzle line"});
    else
      ReadCollectionLine(line, number, result.read);
  });
  if (!whole) result.failure = "it cannot be read";
  return result;
}

bool PuzzlesOf(const std::vector<std::string>& files, std::vector<PuzzleInput>& puzzles,
               std::ostream& problems) {
  bool clean = true;
  for (const std::string& file : files) {
    std::error_code ec;
    const fs::path full = fs::absolute(Utf8Path(file), ec);
    const std::string folder = Utf8Text(full.parent_path());
    ReadPuzzles read = ReadOtherLayout(file);
    if (!read.failure.empty() || (!read.grid && read.read.puzzles.empty())) {
      // No line is a puzzle: a puzzle file of the program's own, which the loader reads as it is and says
      // why it does not load, as it does for a file that is not there.
      puzzles.push_back({file, 0, folder, Utf8Text(full.filename()), std::nullopt});
      continue;
    }
    for (const CollectionProblem& problem : read.read.problems) {
      problems << file << ":" << problem.line << ": not a puzzle: " << problem.reason << "\n";
      clean = false;
    }
    const std::string stem = Utf8Text(full.stem());
    const std::size_t count = read.read.puzzles.size();
    for (std::size_t k = 0; k < count; ++k) {
      const CollectedPuzzle& puzzle = read.read.puzzles[k];
      std::string text;
      for (const std::string& line : PuzzleFileLines(puzzle.givens)) text += line + "\r\n";
      puzzles.push_back({file, puzzle.line, folder, ImportedName(stem, k + 1, count), std::move(text)});
    }
  }
  return clean;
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
    ReadPuzzles read = ReadOtherLayout(file);
    if (!read.failure.empty()) {
      problems << file << ": " << read.failure << "\n";
      status = kUsageOrLoad;
      continue;
    }
    for (const CollectionProblem& problem : read.read.problems) {
      problems << file << ":" << problem.line << ": not a puzzle: " << problem.reason << "\n";
      status = std::max(status, kNotFilled);
    }
    const std::string stem = Utf8Text(Utf8Path(file).stem());
    const std::size_t count = read.read.puzzles.size();
    std::size_t written = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const CollectedPuzzle& puzzle = read.read.puzzles[k];
      const std::string path = paths::Join(folder, ImportedName(stem, k + 1, count));
      try {
        if (disk.WriteNew(path, PuzzleFileLines(puzzle.givens))) {
          ++written;
          continue;
        }
        problems << file << ":" << puzzle.line << ": " << path << " is there already; it was left as it is\n";
        status = std::max(status, kNotFilled);
      } catch (const RunTimeError& error) {
        problems << file << ":" << puzzle.line << ": " << path
                 << " could not be written: " << error.description << " (error " << error.number << ")\n";
        return kUsageOrLoad;
      }
    }
    out << file << ": " << written << " of " << count << (count == 1 ? " puzzle" : " puzzles")
        << " written to " << folder << "\n";
  }
  return status;
}

}  // namespace kvx::tool
