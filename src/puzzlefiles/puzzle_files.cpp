// puzzle_files.cpp: the puzzle file loader, the answers validation, Edit Puzzle and the file name label.
#include "puzzlefiles/puzzle_files.h"

#include <cstdint>
#include <optional>
#include <string>

#include "base/errors.h"
#include "board/text_number.h"
#include "choices/assessment.h"
#include "puzzlefiles/puzzle_file.h"

namespace kvx {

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
  const PuzzleFile file = ReadPuzzleFile(platform_.Files(), path);
  if (!file.opened) return RefuseLoad(path, file.Refusal(), false);

  board_.PuzzleFileLoaded = 1;
  // The words of an unsolved finish belong to the board they were said of.
  main_.Outcome.SetVisible(false);
  main_.Check1.SetVisible(false);
  main_.Solvit.SetVisible(true);
  const std::string& shownName =
      files_.ListSelectedFileName.empty() ? files_.SelectedFileName : files_.ListSelectedFileName;
  main_.SelectedFile.SetCaption("Loaded " + shownName);
  // A load that stops early leaves on the board what was read before it stopped.
  for (int b = 1; b <= file.givensRead; ++b) PutGiven(b, file.givens[b]);
  for (int b = 1; b <= file.answersRead; ++b) board_.BoxAnswer[b] = file.answers[b];
  board_.AnswersMissing = file.Loads() && !file.answersGiven ? 1 : 0;
  if (file.fault == PuzzleFile::Fault::TooManyGivens) {
    platform_.Files().CloseAll();
    platform_.ShowMessage(file.Refusal(), MessageKind::Error);
    return false;
  }
  if (!file.Loads()) return RefuseLoad(path, file.Refusal(), true);

  if (board_.AnswersMissing == 0) ValidateAnswers();
  choices_.AssessAndShow();
  // The choices are shown on a fresh load whether or not Show Choices is in force.
  for (int b = 1; b <= topo::kBoxes; ++b) {
    main_.H3(b).SetTextDigits(board_.BoxChoices[b]);
  }
  lastLoadComplete_ = true;
  // Loaded all the same, so that the person can mend it with Edit Puzzle.
  TellGivensProblem("The puzzle is loaded as the file has it. Edit Puzzle opens the file to mend it.");
  return true;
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
