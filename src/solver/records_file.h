// records_file.h: PermsSudoku.txt, the records of a search. A header naming the puzzle with the date and time
// and the legend of the marks, one box pair line per two-choice box and an empty line, the column heads and
// the counts before the perms, then one record line per perm that reached the rules. Kept in memory and
// written whole once, as the search ends, so a million record lines cost no more than their bytes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/perm_options.h"
#include "solver/solve_state.h"
#include "storage/files.h"

namespace kvx {

inline constexpr const char* kRecordsFileName = "PermsSudoku.txt";

// The header's lines before the box pairs (the puzzle's line and the legend), and the column heads and counts
// after them, as a reader of the file knows where its parts begin.
inline constexpr std::size_t kRecordsHeaderLines = 8;
inline constexpr std::size_t kRecordsColumnLines = 2;

class RecordsFile {
 public:
  // What is set aside for the records at first: the header and a few hundred record lines.
  static constexpr std::size_t kFirstSize = 1 << 16;

  explicit RecordsFile(TextFiles& files) : files_(files) {}
  RecordsFile(const RecordsFile&) = delete;
  RecordsFile& operator=(const RecordsFile&) = delete;

  // Starts the records of a search with their header; throws RunTimeError when they cannot be written. Until
  // Close they are kept apart from the file, which holds the last search's records meanwhile.
  void Create(const std::string& path, const std::string& puzzleName, const std::string& date,
              const std::string& time);
  bool IsOpen() const { return number_ != 0 && files_.IsOpen(number_); }
  void BoxPair(const DualBox& pair);
  // The empty line after the box pairs.
  void EndBoxPairs() { Line(""); }
  // The column heads and the counts before the perms.
  void ColumnHeads(int blanks, int unused);
  void Record(bool solution, bool equalCounts, long long perm, int blanks, int unused,
              std::string_view binary);
  // Writes what is kept so far, for a search whose records a person may look at before it ends (step mode);
  // throws when the file has been closed from elsewhere, the records lost.
  void Flush();
  // The search has ended: the records become the file, replacing the last search's. Does nothing when no
  // records are being written.
  void Close();
  // A search that did not end: its records go, and the last search's file stays as it was.
  void Drop();

  // What this search recorded, kept for its finish whatever becomes of the file meanwhile: its box pairs,
  // and the summary of its records.
  const std::vector<DualBox>& Pairs() const { return pairs_; }
  const PermSummary& Summary() const { return summary_; }

 private:
  void Line(std::string_view text) {
    buffer_.append(text);
    buffer_.append("\r\n");
  }

  TextFiles& files_;
  int number_ = 0;
  std::vector<DualBox> pairs_;
  PermSummary summary_;
  std::string buffer_;
};

}  // namespace kvx
