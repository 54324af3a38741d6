// history_files.h: the files that keep the file selection window between runs: SudokuHistory.sys, one
// remembered folder a line; SudokuSettings.sys, the default drive and the history box's text; and the
// first-run marker SudokuClear.sys. All live in the working folder.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "storage/files.h"

namespace kvx {

inline constexpr const char* kHistoryFileName = "SudokuHistory.sys";
inline constexpr const char* kSettingsFileName = "SudokuSettings.sys";
inline constexpr const char* kFirstRunMarkerName = "SudokuClear.sys";

// The history as start-up reads it: each line in file order that is not empty and differs, with case, from
// the line accepted just before it. `accept` may throw to end the reading; a line longer than any path ends
// it with error 75.
void ReadHistory(const TextFiles& files, const std::function<void(const std::string& folder)>& accept);
// The history as EXIT writes it: in ascending order of character codes (upper-case letters before lower-case
// ones), a folder equal to the one before it dropped.
std::vector<std::string> SortedHistory(std::vector<std::string> folders);
// The files are written whole or not at all.
void WriteHistory(const TextFiles& files, const std::vector<std::string>& folders);

// Whether the history can hold a folder's name: one line of it, so never a carriage return.
bool HistoryCanHold(const std::string& folder);

struct HistoryWritten {
  // The history as written, sorted as EXIT writes it.
  std::vector<std::string> folders;
  // Where a history that could not be read was put, whole; empty when it could be read.
  std::string keptAside;
};
// EXIT's write of the history, shared with every run in the folder: under the history's lock, the file is
// read afresh, and the folders another run added to it since this run read or wrote it (those not in
// `known`) are merged into this run's, as many as the history holds (`limit`) with this run's first, then
// sorted and written, so that runs at once lose none of each other's folders while a run alone writes just
// its own, as it always has. A file that holds the same bytes already is left as it is. A history that
// cannot be read is kept aside whole under a name that says so, never written over.
HistoryWritten UpdateHistory(const TextFiles& files, const std::vector<std::string>& folders,
                             const std::vector<std::string>& known, std::size_t limit);
void WriteSettings(const TextFiles& files, const std::string& drive, const std::string& historyText);
void WriteFirstRunMarker(const TextFiles& files, const std::string& date, const std::string& time);

}  // namespace kvx
