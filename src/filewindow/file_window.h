// file_window.h: the handlers of the file selection window and of the DIR button that opens it: the refresh,
// the history, the drive, folder and file lists, MAKE FILE, EXIT, and the settings file.
#pragma once

#include <string>

#include "board/board_ops.h"
#include "board/board_state.h"
#include "board/file_selection.h"
#include "board/sudoku_main.h"
#include "filewindow/sudoku_dir.h"
#include "messages/error_window.h"
#include "platform/platform.h"

namespace kvx {

class Choices;
class PuzzleFiles;

class FileWindow {
 public:
  FileWindow(SudokuDir& window, SudokuMain& main, BoardState& board, FileSelectionState& files,
             Platform& platform, BoardOps& ops, Choices& choices, PuzzleFiles& puzzles, ErrorState& errors,
             ErrorWindow& errorWindow)
      : window_(window),
        main_(main),
        board_(board),
        files_(files),
        platform_(platform),
        ops_(ops),
        choices_(choices),
        puzzles_(puzzles),
        errors_(errors),
        errorWindow_(errorWindow) {}

  // The refresh of the window: its labels, the history box's text, the file list's pattern and the details
  // of the selected file. Raised by the filter's text and tick and by Refresh.
  void dirshow();
  void Combo1_Click();
  void Drive1_Change();
  void Dir1_Change();
  void File1_Click();
  void File1_DblClick();
  // What the double-click does for the file of that name in that folder, chosen without the lists: the
  // file is loaded and the window closed as EXIT closes it.
  void ChooseFile(const std::string& folder, const std::string& name);
  // The full path of the file chosen last.
  void Text1_DblClick();
  // MAKE FILE: a new empty .txt file in the folder shown, opened in the editor; never overwrites.
  void CreateNew_Click();
  // DIR on the main window: clears the board and opens the window, preparing it the first time.
  void SudokuDirectory_Click();
  // EXIT: remembers the folder shown, writes the sorted history and hides the window.
  void Quit_Click();
  // Writes SudokuSettings.sys anew.
  void SaveDefaults();

  // The folder list's folder, remembered in the history when it lies on the current drive and is no root.
  void RememberFolder();
  // The file list's folder joined with a name, one separator at a drive root.
  std::string PathInFolder(const std::string& name) const;

 private:
  // The steps of the file click and double-click that choose the file: its path, in upper case where the
  // file system ignores case, into SelectedPuzzlePath.
  void SelectClickedFile();
  // The double-click's steps once SelectedPuzzlePath names the file: its size, the load, EXIT.
  void Choose(const std::string& folder, const std::string& name);
  // EXIT's writing of the history, failures left to the caller.
  void Exit();

  SudokuDir& window_;
  SudokuMain& main_;
  BoardState& board_;
  FileSelectionState& files_;
  Platform& platform_;
  BoardOps& ops_;
  Choices& choices_;
  PuzzleFiles& puzzles_;
  ErrorState& errors_;
  ErrorWindow& errorWindow_;
  // A folder the history cannot hold has been told of in this run.
  bool toldUnkept_ = false;
};

}  // namespace kvx
