// history_files.cpp: reading and writing the history, the settings and the first-run marker.
#include "filewindow/history_files.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "base/errors.h"
#include "base/paths.h"
#include "storage/date_time.h"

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

bool HistoryCanHold(const std::string& folder) {
  return folder.find('\r') == std::string::npos;
}

namespace {

// A name beside the history for one that could not be read, with the moment it was put aside.
std::string AsideName(const TextFiles& files) {
  const DateTime now = SystemNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  const std::string base = std::string(kHistoryFileName) + ".unreadable-" + stamp;
  std::string name = base;
  for (int n = 2; files.Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

HistoryWritten UpdateHistory(const TextFiles& files, const std::vector<std::string>& folders,
                             const std::vector<std::string>& known, std::size_t limit) {
  const std::unique_ptr<FileLock> lock = files.Lock(kHistoryFileName);
  HistoryWritten written;
  std::vector<std::string> merged;
  for (const std::string& folder : folders) {
    if (HistoryCanHold(folder) && merged.size() < limit) merged.push_back(folder);
  }
  std::vector<std::string> onDisk;
  if (files.Exists(kHistoryFileName)) {
    try {
      ReadHistory(files, [&](const std::string& folder) {
        if (onDisk.size() == limit) throw RunTimeError(err::SubscriptOutOfRange);
        onDisk.push_back(folder);
      });
    } catch (const RunTimeError& error) {
      if (error.number != err::FileNotFound) {
        written.keptAside = AsideName(files);
        files.Rename(kHistoryFileName, written.keptAside);
        onDisk.clear();
      }
    }
  }
  const auto among = [](const std::vector<std::string>& list, const std::string& folder) {
    return std::any_of(list.begin(), list.end(),
                       [&folder](const std::string& other) { return paths::SameName(other, folder); });
  };
  for (const std::string& folder : onDisk) {
    if (merged.size() == limit) break;
    // A folder this run knew of and no longer holds was dropped by it, not added by another run.
    if (!among(merged, folder) && !among(known, folder)) merged.push_back(folder);
  }
  written.folders = SortedHistory(std::move(merged));
  // Written again only where its bytes would change: most runs add nothing, and then take no time to sync.
  if (written.keptAside.empty() && files.Exists(kHistoryFileName) &&
      files.HoldsExactly(kHistoryFileName, written.folders))
    return written;
  WriteHistory(files, written.folders);
  return written;
}

void WriteSettings(const TextFiles& files, const std::string& drive, const std::string& historyText) {
  files.ReplaceWhole(kSettingsFileName, {drive, historyText}, FileKind::Personal);
}

void WriteFirstRunMarker(const TextFiles& files, const std::string& date, const std::string& time) {
  files.ReplaceWhole(kFirstRunMarkerName, {"Sudoku first loaded " + date + " " + time}, FileKind::Personal);
}

}  // namespace kvx
