// line_reader.h: the one way the program splits a file into lines, for every reader it has: puzzle files,
// answers, the history, perm lists, records, collections and grids. A UTF-8 byte order mark at the start of
// a file is no part of its first line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_store.h"

namespace kvx {

enum class LineEnds {
  // The program's own files: a line ends at a CR, and one LF right after it is dropped; a lone LF is a
  // character of the line, except in a file that holds no CR at all, as a Linux editor writes them, where
  // each LF ends a line.
  Program,
  // Files as the world writes them: CR LF, LF or CR alone ends a line.
  Any,
};

class LineReader {
 public:
  static constexpr std::size_t kBlock = 1 << 16;

  LineReader(std::unique_ptr<ByteSource> source, LineEnds ends);

  // The next line into `line`, without its end; false at the end of the file. It reads no further than a
  // reader can use: once `limit` bytes are in the line (every byte counts, NUL as much as any), the next one
  // is kept, Over() is true, and the rest of the line is left unread.
  bool Next(std::string& line, std::size_t limit);
  // Next for a reader that does not count one character, as the puzzle loader does not count the commas
  // between boxes: the line stops one past `limit` other characters or one past `longest` bytes in all,
  // whichever comes first, so a line of nothing but `uncounted` is bounded too.
  bool Next(std::string& line, std::size_t limit, char uncounted, std::size_t longest);
  // The last line stopped at its limit.
  bool Over() const { return over_; }
  // The last line stopped at its bytes in all, not at its counted characters.
  bool TooLong() const { return tooLong_; }
  // Reads past the rest of a line that stopped at its limit, to the start of the next.
  void SkipRest();
  bool AtEnd();
  // The lines handed out so far: the number of the last one.
  std::int64_t Count() const { return count_; }

 private:
  // False at the end of the file.
  bool Fill();
  // A line feed that ends the same line as the carriage return before it.
  void DropLineFeedAfterCr();
  bool IsEnd(char c) const { return c == '\r' || (c == '\n' && lfEnds_); }
  // The first line end in [from, to), or `to`.
  const char* FindEnd(const char* from, const char* to) const;

  std::unique_ptr<ByteSource> source_;
  // The bytes at hand: a block read into block_, or a file in memory whole.
  const char* data_ = nullptr;
  std::unique_ptr<char[]> block_;
  std::optional<std::string_view> whole_;
  bool wholeTaken_ = false;
  std::size_t at_ = 0, end_ = 0;
  bool lfEnds_ = true;    // a line feed ends a line
  bool crInFile_ = true;  // a carriage return may end one: false only for a file known to hold none
  bool afterCr_ = false;
  bool over_ = false;
  bool tooLong_ = false;
  std::int64_t count_ = 0;
};

// The lines of a text in memory, read as a file of those bytes would be. The text must outlive the reader.
LineReader LinesOf(std::string_view text, LineEnds ends);

}  // namespace kvx
