// answers_files.cpp: the answers file of a puzzle file and of an internal game, each written whole or not at
// all.
#include "puzzlefiles/answers_files.h"

#include "board/text_number.h"
#include "puzzlefiles/puzzle_file.h"

namespace kvx {

namespace {

// Nine rows of nine entries, each the number it reads as; an entry that reads as 0 becomes `zero`.
template <class EntryOf>
void AppendRows(std::vector<std::string>& lines, EntryOf entryOf, char zero) {
  for (int r = 1; r <= 9; ++r) {
    std::string row;
    row.reserve(9);
    for (int c = 1; c <= 9; ++c) {
      const std::string& entry = entryOf(topo::BoxAt(r, c));
      // A box holds a digit or nothing; anything else is read as a number.
      if (entry.empty()) {
        row += zero;
      } else if (entry.size() == 1 && entry[0] >= '1' && entry[0] <= '9') {
        row += entry[0];
      } else {
        const long long v = ReadAsNumber(entry);
        if (v == 0)
          row += zero;
        else
          row += std::to_string(v);
      }
    }
    lines.push_back(std::move(row));
  }
}

}  // namespace

std::string AnswersFileName(const std::string& puzzleFileName) {
  return "Answers" + puzzleFileName;
}

const std::string& AnswersFiles::Caption(int box) const {
  return main_.H1(box).Caption();
}

std::vector<std::string> AnswersFiles::PuzzleFileAnswers() {
  // The puzzle lines are read before anything is created, so a puzzle file that has moved or is short of nine
  // lines leaves no answers file behind.
  std::vector<std::string> lines;
  {
    const ErrorContextScope reading(errors_, files_.SelectedPuzzlePath);
    PuzzleFile file = ReadPuzzleFile(platform_.Files(), files_.SelectedPuzzlePath);
    NeedLines(file, kPuzzleLines);
    lines = std::move(file.lines);
    lines.resize(kPuzzleLines);
  }

  AppendRows(
      lines, [this](int box) -> const std::string& { return Caption(box); }, ' ');
  lines.emplace_back();
  lines.push_back("Solved answers to " + files_.SelectedFileName + " " + platform_.DateText() + " " +
                  platform_.TimeText());
  return lines;
}

std::vector<std::string> AnswersFiles::InternalAnswers(bool byHand) {
  std::string code(1, static_cast<char>('A' + board_.BlanksPatternNo));
  for (int k = 1; k <= 9; ++k) code += std::to_string(board_.DigitOrder[k]);
  board_.IntAnswersFileName = "AnsIntProg" + code + ".txt";

  std::vector<std::string> lines;
  AppendRows(
      lines, [this](int box) -> const std::string& { return board_.StartGrid[box]; }, ' ');
  AppendRows(
      lines, [this](int box) -> const std::string& { return Caption(box); }, '0');
  if (byHand) lines.emplace_back();
  lines.push_back("Solved answers to IntProg" + code + " " + platform_.DateText() + " " +
                  platform_.TimeText());
  return lines;
}

void AnswersFiles::WriteWhole(const std::string& name, const std::vector<std::string>& lines) {
  TextFiles& io = platform_.Files();
  const ErrorContextScope writing(errors_, io.Resolve(name));
  io.ReplaceWhole(name, lines, FileKind::Result);
}

bool AnswersFiles::WriteAnswersFile(bool byHand) {
  try {
    if (!files_.SelectedPuzzlePath.empty()) {
      WriteWhole(AnswersFileName(files_.SelectedFileName), PuzzleFileAnswers());
    } else {
      const std::vector<std::string> lines = InternalAnswers(byHand);
      WriteWhole(board_.IntAnswersFileName, lines);
    }
    return true;
  } catch (const RunTimeError& error) {
    // The context names the puzzle file or the answers file, whichever step failed.
    errorWindow_.Report(error);
    return false;
  }
}

}  // namespace kvx
