// puzzle_files.cpp: the puzzle file reader, the answers validation, Edit Puzzle and the file name label.
#include "puzzlefiles/puzzle_files.h"

#include <cstdint>
#include <optional>
#include <string>

#include "base/errors.h"
#include "board/text_number.h"
#include "choices/assessment.h"

namespace kvx {

namespace {

constexpr int kPuzzleLines = 9;
constexpr int kAnswerLines = 9;

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Why the file would not open or read, from the platform's error.
std::string ReasonFor(const RunTimeError& error) {
  switch (error.number) {
    case err::FileNotFound: return "The file does not exist.";
    case err::PathNotFound: return "The folder it should be in does not exist.";
    default:
      return "The file cannot be read: " + error.description + " (error " + std::to_string(error.number) +
             ").";
  }
}

}  // namespace

void PuzzleFiles::PutGiven(int box, int v) {
  board_.BoxGiven[box] = v;
  Label& h1 = main_.H1(box);
  h1.SetCaption(std::string_view("0123456789").substr(static_cast<std::size_t>(v), v != 0));
  h1.SetForeColour(v == 0 ? colour::Black : colour::Blue);
  board_.BoxValue.Set(box, v);
}

bool PuzzleFiles::RefuseLoad(const std::string& path, const std::string& reason, bool boardTouched) {
  platform_.Files().CloseAll();
  lastRefusal_ = reason;
  std::string text = "The puzzle file could not be loaded:\r\n" + path + "\r\n\r\n" + reason;
  if (boardTouched) text += "\r\n\r\nThe board holds only what was read before this point.";
  platform_.Beep();
  platform_.ShowMessage(text, MessageKind::Warning);
  return false;
}

bool PuzzleFiles::LoadIt_Click() {
  lastLoadComplete_ = false;
  lastRefusal_.clear();
  // A copy: the path names this load's file even if a handler run from a message changes the selection.
  const std::string path = files_.SelectedPuzzlePath;
  if (path.empty()) {
    platform_.Beep();
    platform_.ShowMessage("No File Selected Yet - use DIR button", MessageKind::Warning);
    return false;
  }
  TextFiles& io = platform_.Files();
  bool opened = false;
  try {
    const int n = io.FreeFile();
    io.Open(n, path, FileMode::Input);
    opened = true;

    board_.PuzzleFileLoaded = 1;
    // The words of an unsolved finish belong to the board they were said of.
    main_.Outcome.SetVisible(false);
    main_.Check1.SetVisible(false);
    main_.Solvit.SetVisible(true);
    const std::string& shownName =
        files_.ListSelectedFileName.empty() ? files_.SelectedFileName : files_.ListSelectedFileName;
    main_.SelectedFile.SetCaption("Loaded " + shownName);
    int count = 0;
    board_.AnswersMissing = 0;

    int linesRead = 0;
    for (int line = 1; line <= kPuzzleLines; ++line) {
      if (io.Eof(n)) {
        return RefuseLoad(path,
                          linesRead == 0 ? "The file is empty; a puzzle needs nine lines."
                                         : "The file ends after " + Plural(linesRead, "line", "lines") +
                                               "; a puzzle needs nine lines.",
                          true);
      }
      // No more is read than one box character past the 81 a puzzle has room for, however long the line.
      bool over = false;
      std::string text =
          io.LineInput(n, static_cast<std::size_t>(topo::kBoxes - count), ',', kLongestPuzzleLine, over);
      ++linesRead;
      // Short lines are made up with blank boxes, so an empty line is a row of nine blanks.
      if (text.size() < 9) text.resize(9, '0');
      for (const char c : text) {
        if (c == ',') continue;
        if (++count > topo::kBoxes) {
          io.CloseAll();
          platform_.ShowMessage("This file has greater than 81 Sudoku box details. Amend it and try again.",
                                MessageKind::Error);
          return false;
        }
        PutGiven(count, DigitValue(c));
      }
    }

    if (io.Eof(n)) {
      board_.AnswersMissing = 1;
    } else {
      count = 0;
      for (int line = 1; line <= kAnswerLines; ++line) {
        if (io.Eof(n)) {
          return RefuseLoad(
              path,
              "Its answers stop after line " + std::to_string(linesRead) +
                  " without an empty line: give all nine answer lines, or end them with an empty line.",
              true);
        }
        bool over = false;
        const std::string text =
            io.LineInput(n, static_cast<std::size_t>(topo::kBoxes - count), ',', kLongestPuzzleLine, over);
        ++linesRead;
        // An empty line ends the answers: before the first answer line it means the file gives none.
        if (text.empty()) {
          board_.AnswersMissing = 1;
          break;
        }
        for (const char c : text) {
          if (c == ',') continue;
          if (++count > topo::kBoxes) {
            return RefuseLoad(path,
                              "Its answers (lines 10 to " + std::to_string(linesRead) +
                                  ") hold more than 81 box characters.",
                              true);
          }
          board_.BoxAnswer[count] = DigitValue(c);
        }
      }
    }

    if (board_.AnswersMissing == 0) ValidateAnswers();
    choices_.AssessAndShow();
    // The choices are shown on a fresh load whether or not Show Choices is in force.
    for (int b = 1; b <= topo::kBoxes; ++b) {
      main_.H3(b).SetTextDigits(board_.BoxChoices[b]);
    }
    io.Close(n);
    lastLoadComplete_ = true;
    // Loaded all the same, so that the person can mend it with Edit Puzzle.
    TellGivensProblem("The puzzle is loaded as the file has it. Edit Puzzle opens the file to mend it.");
    return true;
  } catch (const RunTimeError& error) {
    return RefuseLoad(path, ReasonFor(error), opened);
  }
}

void PuzzleFiles::ValidateAnswers() {
  board_.ConflictCount = 0;
  std::string problems;
  // Rows first, then columns; the squares are not checked, nor the answers against the givens.
  for (int unit = topo::kRowUnit; unit < topo::kSquareUnit; ++unit) {
    const bool row = unit < topo::kColumnUnit;
    const int number = row ? unit - topo::kRowUnit + 1 : unit - topo::kColumnUnit + 1;
    std::uint16_t used = 0;
    for (const int box : topo::kUnitTable.boxes[static_cast<std::size_t>(unit)]) {
      const int v = board_.BoxAnswer[box];
      if (v >= 1 && v <= 9) used |= topo::Bit(v);
    }
    for (int d = 1; d <= 9; ++d) {
      if (used & topo::Bit(d)) continue;
      ++board_.ConflictCount;
      problems += "Val " + std::to_string(d) + (row ? " in Row " : " in Col ") + std::to_string(number) +
                  " not used\r\n";
    }
  }
  if (board_.ConflictCount == 0) return;
  platform_.ShowMessage(problems + "\rRecheck original file values\r\r\nData input invalid",
                        MessageKind::Error);
}

const GivensCheck& PuzzleFiles::CheckedGivens() {
  BoxArray<int> givens{};
  for (int b = 1; b <= topo::kBoxes; ++b) givens[b] = board_.BoxGiven[b] > 0 ? board_.BoxValue[b] : 0;
  // The exact count is the dear part, and the same givens give the same answer.
  if (!checked_ || checked_->givens != givens) checked_ = Checked{givens, CheckGivens(givens)};
  return checked_->check;
}

bool PuzzleFiles::TellGivensProblem(const std::string& then) {
  const GivensCheck& check = CheckedGivens();
  if (!check.problem) return false;
  platform_.Beep();
  platform_.ShowMessage(*check.problem + "\r\n\r\n" + then, MessageKind::Warning);
  return true;
}

void PuzzleFiles::EditPuzzle_Click() {
  if (files_.SelectedPuzzlePath.empty()) {
    platform_.Beep();
    platform_.ShowMessage("No file selected, use DIR to select one", MessageKind::Warning);
    return;
  }
  platform_.OpenInEditor(files_.SelectedPuzzlePath, EditorWindow::Normal);
}

void PuzzleFiles::SelectedFile_Click() {
  platform_.Beep();
  platform_.ShowMessage(main_.SelectedFile.Caption(), MessageKind::Plain);
}

}  // namespace kvx
