// start_up.cpp: start-up in its order, with its three ways of failing.
#include "filewindow/start_up.h"

#include "base/errors.h"
#include "base/paths.h"
#include "filewindow/history_files.h"

namespace kvx {

namespace {

constexpr const char* kNoFile = "No File Selected Yet";

}  // namespace

void StartUp::Run() {
  // Nothing here can fail before the marker is looked for, so no failure ends the program.
  errors_.ErrorContext = "An unknown problem exists right at the start of loading Sudoku MainProgram.";
  errors_.AdviceText = kStandingAdvice;
  errors_.DefaultAdviceText = errors_.AdviceText;
  TextFiles& io = platform_.Files();
  bool firstRun = false;
  try {
    io.CheckReadable(kFirstRunMarkerName);
  } catch (const RunTimeError&) {
    // A folder where the marker cannot be written is reported, and the game is there to play all the same.
    try {
      FirstRun();
      firstRun = true;
    } catch (const RunTimeError& error) {
      io.CloseAll();
      errorWindow_.Report(error);
      return;
    }
  }
  AfterTheMarker(firstRun);
}

void StartUp::FirstRun() {
  TextFiles& io = platform_.Files();
  errors_.ErrorContext = io.Resolve(kFirstRunMarkerName);
  WriteFirstRunMarker(io, platform_.DateText(), platform_.TimeText());
  io.CloseAll();
  errors_.ErrorContext = io.Resolve(kSettingsFileName);
  fileWindow_.SaveDefaults();
}

void StartUp::AfterTheMarker(bool firstRun) {
  TextFiles& io = platform_.Files();
  try {
    files_.CurrentDrive = paths::DefaultDriveRoot();
    errors_.ErrorContext = paths::Join(platform_.CurrentFolder(), kSettingsFileName) +
                           " file cannot be found, or its data is corrupted";
    io.CheckReadable(kSettingsFileName);
    files_.ChosenFilePath = kNoFile;
    files_.SelectedFileName = kNoFile;
    errors_.ErrorContext =
        "Cannot correctly access Sudoku Directory Default Drive path  " + files_.CurrentDrive;
    window_.Drive1.SetDrive(files_.CurrentDrive);
    errors_.ErrorContext = "Cannot correctly access Sudoku Directory (Drive C$) path  " + files_.CurrentDrive;
    window_.Dir1.SetPath(files_.CurrentDrive);
    files_.HistoryCount = 0;
    files_.FolderHistory.clear();
    if (!firstRun) {
      ReadHistory();
    } else {
      errors_.ErrorContext = io.Resolve(kHistoryFileName);
      WriteHistory(io, {paths::DefaultDriveRoot()});
      files_.HistoryKnown = {paths::DefaultDriveRoot()};
      errors_.ErrorContext = io.Resolve(kSettingsFileName);
      fileWindow_.SaveDefaults();
    }
    errors_.ErrorContext = "Problem at Welcome Message!";
    if (firstRun) Welcome();
    files_.DirWindowPrepared = false;
    errors_.ErrorContext = "Problem with setting TesselDir.Drive1.Drive";
    window_.Drive1.SetDrive(files_.CurrentDrive);
    errors_.ErrorContext = "Problem with setting SudokuDir.Dir1.Path";
    window_.Dir1.SetPath(window_.Combo1.Text());
    errors_.ErrorContext = "Problem after end of setting-up";
  } catch (const RunTimeError& error) {
    io.CloseAll();
    errorWindow_.Report(error);
  }
}

void StartUp::ReadHistoryIfThere() {
  TextFiles& io = platform_.Files();
  if (!io.Exists(kHistoryFileName)) return;
  try {
    files_.HistoryCount = 0;
    files_.FolderHistory.clear();
    ReadHistory();
    errors_.ErrorContext.clear();
  } catch (const RunTimeError& error) {
    io.CloseAll();
    errorWindow_.Report(error);
  }
}

void StartUp::ReadHistory() {
  errors_.ErrorContext = "Cannot find SudokuHistory.sys file, or its data is corrupted";
  files_.HistoryKnown.clear();
  kvx::ReadHistory(platform_.Files(), [this](const std::string& folder) {
    // The history has room for 20 folders; a longer file ends the reading.
    if (files_.HistoryCount == FileSelectionState::kHistoryLimit)
      throw RunTimeError(err::SubscriptOutOfRange);
    ++files_.HistoryCount;
    files_.FolderHistory.push_back(folder);
    files_.HistoryKnown.push_back(folder);
    window_.Combo1.AddItem(folder);
  });
}

void StartUp::Welcome() {
  platform_.Beep();
  platform_.ShowMessage(
      "WELCOME!\r\rKVX Sudoku has now been loaded and it detects that this is the first time that you have "
      "run it "
      "on this computer.\r\rIf you cannot see all of the Sudoku screen, your display may be set to 640 x 480 "
      "pixels. For optimum viewing, set it to 800 x 600 pixels through the PC's My Computer/Control "
      "Panel/Display/Settings option.\r\rFor all other information read the KVX Sudoku text published in KVX "
      "xxx "
      "2006. This message will not be shown again.",
      MessageKind::Information);
}

}  // namespace kvx
