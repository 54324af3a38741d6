// history_files.cpp: reading and writing the history, the settings and the first-run marker.
#include "filewindow/history_files.h"

#include <algorithm>

#include "platform/paths.h"

namespace kvx {

void ReadHistory(const TextFiles& files, const std::function<void(const std::string& folder)>& accept) {
  std::string last;
  bool any = false;
  // A line longer than any folder path is no folder: the reading ends there, however long the line is.
  files.ReadLines(
      kHistoryFileName,
      [&](std::string& line) {
        if (line.empty() || (any && line == last)) return true;
        accept(line);
        last = line;
        any = true;
        return true;
      },
      paths::kLongestPath);
}

std::vector<std::string> SortedHistory(std::vector<std::string> folders) {
  // Strings compare by their bytes as unsigned codes, which is the order of character codes; strings that
  // compare equal are the same, so any sort gives the one order.
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());
  return folders;
}

void WriteHistory(const TextFiles& files, const std::vector<std::string>& folders) {
  files.ReplaceWhole(kHistoryFileName, folders, FileKind::Personal);
}

void WriteSettings(const TextFiles& files, const std::string& drive, const std::string& historyText) {
  files.ReplaceWhole(kSettingsFileName, {drive, historyText}, FileKind::Personal);
}

void WriteFirstRunMarker(const TextFiles& files, const std::string& date, const std::string& time) {
  files.ReplaceWhole(kFirstRunMarkerName, {"Sudoku first loaded " + date + " " + time}, FileKind::Personal);
}

}  // namespace kvx
