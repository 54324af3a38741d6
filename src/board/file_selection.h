// file_selection.h: what the file selection window has chosen: the file to load and the names the board,
// the loader and the solver show, the folders remembered. Kept with the board state, below every library
// that reads it, the window included.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kvx {

struct FileSelectionState {
  static constexpr int kHistoryLimit = 20;

  std::string SelectedPuzzlePath;  // the file to load; "" while an internal game is played
  // The name, without folder, and the full path of the file chosen last; start-up sets both to
  // "No File Selected Yet".
  std::string SelectedFileName;
  std::string ChosenFilePath;
  std::string ChosenFolder;
  std::string CurrentDrive;
  std::string ExtPattern = "*.txt";
  std::string FilterText;
  std::optional<long long> ChosenFileSize;  // none until a file has been double-clicked
  std::vector<std::string> FolderHistory;   // entries 1..HistoryCount at [0..HistoryCount-1]
  int HistoryCount = 0;
  // The history file's folders as this run last read or wrote them: what another run added since is theirs.
  std::vector<std::string> HistoryKnown;
  bool DirWindowPrepared = false;
  // The name selected in the window's file list ("" when none), as the records file's first line names it.
  std::string ListSelectedFileName;

  friend bool operator==(const FileSelectionState&, const FileSelectionState&) = default;
};

}  // namespace kvx
