// perm_options.h: the summary of possible solutions that the finish of a search offers, and PermOptions.txt,
// the copy of it a person may keep.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/files.h"

namespace kvx {

inline constexpr const char* kPermOptionsFileName = "PermOptions.txt";

// The summary, built from the records of a search: "##" records are its possible solutions, the other "**"
// ones the perms where one might lie.
class PermSummary {
 public:
  void Add(bool solution, bool equalCounts, std::string_view perm);
  // The whole message, closing question included.
  std::string Message() const;

 private:
  std::string solutions_, others_;
};

// The message text cut into the lines of PermOptions.txt: a piece per line feed, the carriage return after
// it dropped, a leading carriage return an empty line of its own, the text after the last line feed left out.
std::vector<std::string> PermOptionsLines(std::string_view message);

// PermOptions.txt: a line naming the puzzle file, an empty line, then the summary's lines.
void WritePermOptions(const TextFiles& files, const std::string& puzzleFileName, std::string_view message);

}  // namespace kvx
