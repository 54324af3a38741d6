// start_up.h: what the program does once the first game is dealt: the first-run marker, the settings and
// history files, the welcome of a first run, and the starting drive and folder of the file selection window.
#pragma once

#include "board/file_selection.h"
#include "filewindow/file_window.h"
#include "filewindow/sudoku_dir.h"
#include "messages/error_window.h"
#include "platform/platform.h"

namespace kvx {

class StartUp {
 public:
  StartUp(SudokuDir& window, FileWindow& fileWindow, FileSelectionState& files, ErrorState& errors,
          ErrorWindow& errorWindow, Platform& platform)
      : window_(window),
        fileWindow_(fileWindow),
        files_(files),
        errors_(errors),
        errorWindow_(errorWindow),
        platform_(platform) {}

  // The whole start-up. A failure is reported and ends it; the main window opens with its game whatever
  // start-up found.
  void Run();
  // The history alone, as a later run's start-up reads it, for a run of the program that has no start-up of
  // its own (the solver tool): no file is no history, and a failure is reported as start-up reports one.
  void ReadHistoryIfThere();

 private:
  // No marker: this is the first run on this computer. Writes the marker and the settings.
  void FirstRun();
  // The history and what follows it; failures go to the error window.
  void AfterTheMarker(bool firstRun);
  void ReadHistory();
  void Welcome();

  SudokuDir& window_;
  FileWindow& fileWindow_;
  FileSelectionState& files_;
  ErrorState& errors_;
  ErrorWindow& errorWindow_;
  Platform& platform_;
};

}  // namespace kvx
