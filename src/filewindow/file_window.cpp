// file_window.cpp: the file selection window's handlers, the DIR opening, EXIT and the settings file.
#include "filewindow/file_window.h"

#include "base/errors.h"
#include "base/paths.h"
#include "choices/assessment.h"
#include "filewindow/history_files.h"
#include "puzzlefiles/puzzle_files.h"

namespace kvx {

namespace {

// The last three characters of a text, or all of it when it is shorter.
std::string LastThree(const std::string& text) {
  return text.size() > 3 ? text.substr(text.size() - 3) : text;
}

// Drive not ready, device unavailable, path not found: what a drive that is not there gives.
bool DriveNotReady(int number) {
  return number == err::DeviceUnavailable || number == err::DiskNotReady || number == err::PathNotFound;
}

}  // namespace

std::string FileWindow::PathInFolder(const std::string& name) const {
  return paths::Join(window_.File1.Path(), name);
}

void FileWindow::dirshow() {
  try {
    std::string drive = "Hard Drive = ";
    drive.append(files_.CurrentDrive, 0, 2);
    window_.Defaultharddrive.SetCaption(drive);
    window_.Label20.SetCaption(LastThree(files_.ExtPattern));
    window_.SetBackColour(colour::Grey);
    const std::string& folder = window_.Dir1.Path();
    if (!files_.CurrentDrive.empty() && folder.starts_with(files_.CurrentDrive))
      window_.Combo1.SetText(folder);
    files_.FilterText = window_.FilterBox.Value() == 1 ? window_.Text2.Text() : std::string();
    // The first pattern makes the list read the folder again even when the final one is unchanged.
    window_.File1.SetPattern("*.???");
    window_.File1.SetPattern("Sudoku" + files_.FilterText + files_.ExtPattern);
    window_.Text1.SetText(files_.SelectedFileName);
    if (files_.SelectedPuzzlePath.empty()) {
      std::string bytes = "File bytes = ";
      if (files_.ChosenFileSize) bytes += std::to_string(*files_.ChosenFileSize);
      window_.Label2.SetCaption(bytes);
    } else {
      const TextFiles& io = platform_.Files();
      window_.Label2.SetCaption(platform_.FileDateTimeText(files_.SelectedPuzzlePath) + " " +
                                std::to_string(io.FileLen(files_.SelectedPuzzlePath)) + " bytes");
    }
  } catch (const RunTimeError& error) {
    errorWindow_.Report(error);
  }
}

void FileWindow::Combo1_Click() {
  try {
    {
      // A remembered folder that has since gone is reported with its name.
      const ErrorContextScope changing(errors_, window_.Combo1.Text());
      window_.Drive1.SetDrive(files_.CurrentDrive);
      window_.Dir1.SetPath(window_.Combo1.Text());
    }
    dirshow();
  } catch (const RunTimeError& error) {
    errorWindow_.Report(error);
  }
}

void FileWindow::Drive1_Change() {
  try {
    const ErrorContextScope changing(errors_, "Problem Trying to Change Drive");
    const std::string drive = window_.Drive1.Drive();
    files_.ExtPattern.assign(1, '*');  // (a one-character literal here trips a false warning of GCC 12)
    // Back on the current drive the folder is the history box's; on another, that drive's root.
    window_.Dir1.SetPath(paths::SameName(drive, files_.CurrentDrive) ? window_.Combo1.Text() : drive);
    dirshow();
  } catch (const RunTimeError& error) {
    errorWindow_.Report(error);
    // Setting the current drive again runs this change for it; setting the drive it already shows runs none.
    window_.Drive1.SetDrive(files_.CurrentDrive);
  }
}

void FileWindow::Dir1_Change() {
  try {
    const ErrorContextScope changing(errors_, "Problem Trying to Change Directory Path");
    window_.File1.SetPath(window_.Dir1.Path());
    RememberFolder();
  } catch (const RunTimeError& error) {
    errorWindow_.Report(error);
  }
}

void FileWindow::RememberFolder() {
  const std::string folder = paths::CaseForHost(window_.Dir1.Path(), true);
  if (paths::IsRoot(folder) || files_.CurrentDrive.empty() || !folder.starts_with(files_.CurrentDrive))
    return;
  if (!HistoryCanHold(folder)) {
    // Written as a line, the name would read back as two folders that are not there.
    if (!toldUnkept_) {
      toldUnkept_ = true;
      platform_.ShowMessage("The folder " + paths::Shown(folder) +
                                " has a carriage return in its name, which the history cannot hold: it is "
                                "not remembered.",
                            MessageKind::Information);
    }
    return;
  }
  window_.Combo1.SetText(folder);
  files_.FolderHistory.resize(static_cast<std::size_t>(files_.HistoryCount));
  for (const std::string& known : files_.FolderHistory) {
    if (paths::SameName(known, folder)) return;
  }
  // A full history takes no more folders; the ones it holds stay.
  if (files_.HistoryCount == FileSelectionState::kHistoryLimit) return;
  window_.Combo1.AddItem(folder);
  files_.FolderHistory.push_back(folder);
  ++files_.HistoryCount;
}

void FileWindow::SelectClickedFile() {
  files_.SelectedPuzzlePath = paths::CaseForHost(PathInFolder(window_.File1.FileName()), true);
  files_.ListSelectedFileName = window_.File1.FileName();
}

void FileWindow::File1_Click() {
  TextFiles& io = platform_.Files();
  try {
    SelectClickedFile();
    const std::string path = files_.SelectedPuzzlePath;
    {
      const ErrorContextScope reading(errors_, path);
      io.CheckReadable(path);
    }
    window_.Text1.SetText(window_.File1.FileName());
    window_.Label2.SetCaption(platform_.FileDateTimeText(path) + " " + std::to_string(io.FileLen(path)) +
                              " bytes");
  } catch (const RunTimeError& error) {
    errorWindow_.Report(error);
  }
}

void FileWindow::File1_DblClick() {
  SelectClickedFile();
  Choose(window_.Dir1.Path(), window_.File1.FileName());
}

void FileWindow::ChooseFile(const std::string& folder, const std::string& name) {
  files_.SelectedPuzzlePath = paths::CaseForHost(paths::Join(folder, name), true);
  files_.ListSelectedFileName = name;
  Choose(folder, name);
}

void FileWindow::Choose(const std::string& folder, const std::string& name) {
  TextFiles& io = platform_.Files();
  try {
    files_.ChosenFolder = folder;
    files_.ChosenFilePath = files_.SelectedPuzzlePath;
    files_.SelectedFileName = name;
    int n = 0;
    {
      const ErrorContextScope opening(errors_, files_.ChosenFilePath);
      n = io.FreeFile();
      io.Open(n, files_.ChosenFilePath, FileMode::Binary);
      files_.ChosenFileSize = io.Lof(n) - 2;
    }
    io.Close(n);
  } catch (const RunTimeError& error) {
    errorWindow_.Report(error);
    return;
  }
  // The loader says itself why a file does not load.
  puzzles_.LoadIt_Click();
  try {
    Exit();
  } catch (const RunTimeError& error) {
    errorWindow_.Report(error);
  }
}

void FileWindow::Text1_DblClick() {
  platform_.Beep();
  platform_.ShowMessage("Full path name = \r\r" + files_.ChosenFilePath, MessageKind::Information);
  window_.File1.SetFocus();
}

void FileWindow::CreateNew_Click() {
  if (window_.Text3.Text().empty()) return;
  const std::string path = PathInFolder(window_.Text3.Text() + ".txt");
  TextFiles& io = platform_.Files();
  try {
    errors_.ErrorContext = path;
    bool exists = true;
    try {
      io.CheckReadable(path);
    } catch (const RunTimeError& error) {
      if (error.number != err::FileNotFound) throw;
      exists = !io.CreateNew(path);
    }
    if (exists) {
      platform_.Beep();
      platform_.ShowMessage(path + "already exists", MessageKind::Error);
      errors_.ErrorContext.clear();
      return;
    }
    files_.ChosenFilePath = path;
    dirshow();
    platform_.ShowMessage(files_.ChosenFilePath + " created ok", MessageKind::Information);
    window_.Hide();
    platform_.OpenInEditor(path, EditorWindow::Normal);
  } catch (const RunTimeError& error) {
    errorWindow_.Report(error);
  }
}

void FileWindow::SudokuDirectory_Click() {
  ops_.ClearBoard();
  SetVisible({&main_.Label10, &main_.Label11, &main_.Label13, &main_.Label14}, false);
  main_.Label14.SetCaption("");
  main_.Text1.SetText("");
  main_.Label6.SetVisible(false);
  // Unticking Random Blanks raises its click, which deals a new game with the fixed pattern.
  main_.RndBlanks.SetValue(0);
  main_.BlanksPattern.SetVisible(false);
  choices_.HideChoices_Click();
  board_.PermMode = 0;
  for (int b = 1; b <= topo::kBoxes; ++b) main_.H1(b).SetBackColour(board_.BoxColour);
  files_.ExtPattern = "*.txt";
  if (window_.Combo1.ListCount() == 0) {
    window_.Combo1.Clear();
    for (int k = 0; k < files_.HistoryCount; ++k)
      window_.Combo1.AddItem(files_.FolderHistory[static_cast<std::size_t>(k)]);
    window_.Combo1.SetText(files_.HistoryCount > 0 ? files_.FolderHistory[0] : std::string());
    window_.SetBackColour(colour::Grey);
  }
  if (files_.ChosenFolder.empty()) files_.ChosenFolder = files_.CurrentDrive;
  errors_.ErrorContext = files_.ChosenFolder;
  window_.Show();
  if (files_.DirWindowPrepared) return;
  for (;;) {
    try {
      if (files_.ChosenFolder != files_.CurrentDrive) window_.Dir1.SetPath(files_.ChosenFolder);
      window_.Label1.SetCaption("");
      dirshow();
      files_.DirWindowPrepared = true;
      return;
    } catch (const RunTimeError& error) {
      if (!DriveNotReady(error.number)) {
        errorWindow_.Report(error);
        window_.Hide();
        return;
      }
      const Answer answer =
          platform_.Ask(Question::DriveNotReady, "Drive not ready for\r" + errors_.ErrorContext,
                        Buttons::RetryCancel, MessageKind::Warning);
      if (answer == Answer::Retry) continue;
      files_.ChosenFolder = files_.CurrentDrive;
      errors_.ErrorContext = files_.ChosenFolder;
      return;
    }
  }
}

void FileWindow::Quit_Click() {
  try {
    Exit();
  } catch (const RunTimeError& error) {
    errorWindow_.Report(error);
  }
}

void FileWindow::Exit() {
  RememberFolder();
  files_.FolderHistory.resize(static_cast<std::size_t>(files_.HistoryCount));
  // Written whole before the history box and the list change, so a failure leaves all three as they were.
  HistoryWritten written;
  {
    const ErrorContextScope writing(errors_, platform_.Files().Resolve(kHistoryFileName));
    written = UpdateHistory(platform_.Files(), files_.FolderHistory, files_.HistoryKnown,
                            static_cast<std::size_t>(FileSelectionState::kHistoryLimit));
  }
  files_.HistoryKnown = written.folders;
  if (!written.keptAside.empty()) {
    platform_.ShowMessage(std::string(kHistoryFileName) + " could not be read, so it is kept whole as " +
                              paths::Shown(platform_.Files().Resolve(written.keptAside)) +
                              ", and a new history is written in its place.",
                          MessageKind::Warning);
  }
  std::vector<std::string> kept = std::move(written.folders);
  const std::string text = window_.Combo1.Text();
  window_.Combo1.Clear();
  for (const std::string& folder : kept) window_.Combo1.AddItem(folder);
  files_.FolderHistory = std::move(kept);
  files_.HistoryCount = static_cast<int>(files_.FolderHistory.size());
  window_.Combo1.SetText(text);
  window_.Hide();
}

void FileWindow::SaveDefaults() {
  WriteSettings(platform_.Files(), paths::DefaultDriveRoot(), window_.Combo1.Text());
}

}  // namespace kvx
