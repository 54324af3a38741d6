// records_file.cpp: the records file kept in memory and written whole as the search ends.
#include "solver/records_file.h"

#include <array>
#include <charconv>
#include <cstring>

#include "base/errors.h"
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
  // One line a perm, a million perms a search: its figures made where they stand, then added in one piece.
  // They take 50 characters at most.
  std::array<char, 64> head;
  char* at = head.data();
  const auto put = [&at](const char* text, std::size_t size) {
    std::memcpy(at, text, size);
    at += size;
  };
  if (solution) put("##", 2);
  if (equalCounts) put("**", 2);
  char* const permStart = at;
  at = std::to_chars(at, at + 20, perm).ptr;
  const std::string_view permText(permStart, static_cast<std::size_t>(at - permStart));
  summary_.Add(solution, equalCounts, permText);
  put("\t", 1);
  at = std::to_chars(at, at + 11, blanks).ptr;
  put("\t\t", 2);
  at = std::to_chars(at, at + 11, unused).ptr;
  put("\t", 1);
  buffer_.append(head.data(), static_cast<std::size_t>(at - head.data()));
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
