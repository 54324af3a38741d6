// records_file.cpp: the records file kept in memory and written whole as the search ends.
#include "solver/records_file.h"

#include <charconv>

#include "platform/errors.h"
#include "solver/perm_list.h"

namespace kvx {

namespace {

// The lines after the first, fixed, so that a reader of the file knows where the box pairs begin.
constexpr std::array<const char*, 7> kLegend = {"",
                                                "**  = equal blanks and remainder",
                                                "##** = zero blanks and remainder",
                                                "Unshown Perms have grid logic conflict and are ignored",
                                                "",
                                                "Perms",
                                                "box pair"};
static_assert(kRecordsHeaderLines == 1 + kLegend.size());
constexpr const char* kColumns = "Perm\tUnfilled\tUnused\tBinary";

}  // namespace

void RecordsFile::Create(const std::string& path, const std::string& puzzleName, const std::string& date,
                         const std::string& time) {
  Drop();
  pairs_.clear();
  summary_ = {};
  // Written whole at Close, so a search that never finished leaves no file that looks like the records of
  // one that did.
  const int n = files_.FreeFile();
  files_.Open(n, path, FileMode::Output);
  number_ = n;
  buffer_.clear();
  buffer_.reserve(kFirstSize);
  Line("Records for " + puzzleName + " " + date + " " + time);
  for (const char* line : kLegend) Line(line);
}

void RecordsFile::BoxPair(const DualBox& pair) {
  pairs_.push_back(pair);
  Line(BoxPairLine(pair));
}

void RecordsFile::ColumnHeads(int blanks, int unused) {
  Line(kColumns);
  Line(" \t" + std::to_string(blanks) + "\t\t" + std::to_string(unused) + "\tbefore perms");
}

void RecordsFile::Record(bool solution, bool equalCounts, long long perm, int blanks, int unused,
                         std::string_view binary) {
  if (solution) buffer_ += "##";
  if (equalCounts) buffer_ += "**";
  char* const start = numberText_.data();
  char* const stop = start + numberText_.size();
  const std::string_view permText(start,
                                  static_cast<std::size_t>(std::to_chars(start, stop, perm).ptr - start));
  summary_.Add(solution, equalCounts, permText);
  buffer_.append(permText);
  buffer_ += '\t';
  buffer_.append(start, static_cast<std::size_t>(std::to_chars(start, stop, blanks).ptr - start));
  buffer_ += "\t\t";
  buffer_.append(start, static_cast<std::size_t>(std::to_chars(start, stop, unused).ptr - start));
  buffer_ += '\t';
  Line(binary);
}

void RecordsFile::Flush() {
  if (number_ == 0) return;
  // Another action closed every file (an error report does): lines are lost, so the records cannot be whole.
  if (!IsOpen()) {
    Drop();
    throw RunTimeError(err::BadFileNameOrNumber);
  }
  if (buffer_.empty()) return;
  files_.Print(number_, buffer_, false);
  buffer_.clear();
}

void RecordsFile::Close() {
  if (number_ == 0) return;
  try {
    Flush();
    const int n = number_;
    number_ = 0;
    files_.Close(n);
  } catch (...) {
    Drop();
    throw;
  }
}

void RecordsFile::Drop() {
  if (number_ != 0) files_.Discard(number_);
  number_ = 0;
  buffer_.clear();
}

}  // namespace kvx
