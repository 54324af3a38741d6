// files.h: numbered text files as the program uses them: lines ending at CR (optionally followed by LF), or
// at LF in a file that holds no CR at all; an end-of-file test, the length, writes with or without CR LF,
// and closing all at once.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace kvx {

enum class FileMode { Input, Output, Binary };

class TextFiles {
 public:
  static constexpr int kMaxNumber = 255;

  // Relative names are resolved against the folder this gives (the program's current folder).
  explicit TextFiles(std::function<std::string()> currentFolder);
  ~TextFiles();
  TextFiles(const TextFiles&) = delete;
  TextFiles& operator=(const TextFiles&) = delete;

  // Opens path as file number n. Input needs an existing readable file (53 when missing); Output creates
  // or empties it; Binary opens an existing file for byte access. Failures throw RunTimeError.
  void Open(int n, const std::string& path, FileMode mode);
  bool IsOpen(int n) const;
  // The lowest file number not in use, so a handler's own file never collides with one another holds open.
  int FreeFile() const;
  // A line without its end: the characters up to a CR, which is dropped with one LF right after it.
  // A lone LF is a character of the line, except in a file that holds no CR at all, as a Linux editor
  // writes them, where each LF ends a line. Reading at the end of the file throws 62.
  std::string LineInput(int n);
  // LineInput that reads no further than a reader needs: once `limit` characters other than `uncounted`
  // are in the line, the next one is kept, `over` is set and the rest of the file is left unread.
  std::string LineInput(int n, std::size_t limit, char uncounted, bool& over);
  bool Eof(int n);
  std::int64_t Lof(int n);
  void Print(int n, std::string_view text, bool lineEnd = true);
  void Close(int n);
  void CloseAll();

  // Reads a file from its start, line by line as LineInput reads them, handing each line to `take` until it
  // returns false or the file ends; the file is opened and closed here. Failures throw RunTimeError.
  void ReadLines(const std::string& path, const std::function<bool(std::string& line)>& take) const;
  // The first maxLines lines of a file (all of them when it has fewer).
  std::vector<std::string> ReadLines(const std::string& path, std::size_t maxLines) const;
  // Creates an empty file where none is; false when a file of that name is there already, which is left
  // untouched. Other failures throw RunTimeError.
  bool CreateNew(const std::string& path) const;
  // CreateNew, writing the lines into the new file, each followed by CR LF. A file that could not be written
  // whole is removed and throws RunTimeError.
  bool WriteNew(const std::string& path, const std::vector<std::string>& lines) const;
  // Writes the lines, each followed by CR LF, to a temporary file beside path and renames it over path, so
  // the file holds either all of its old bytes or all of the new ones. The temporary is removed on failure.
  void ReplaceWhole(const std::string& path, const std::vector<std::string>& lines) const;

  // Renames a file over another, which it replaces.
  void Rename(const std::string& from, const std::string& to) const;
  // Removes a file if it is there; nothing is reported.
  void Remove(const std::string& path) const noexcept;

  // The full path a name stands for: relative names lie in the current folder. Names are UTF-8 text.
  std::string Resolve(const std::string& path) const;
  bool Exists(const std::string& path) const;
  std::int64_t FileLen(const std::string& path) const;
  // The file's last change, in local time.
  DateTime FileModified(const std::string& path) const;

  // From now on a file written, renamed or removed is so in memory only, and the disk is never changed:
  // reads find memory's files first, and the disk's where memory knows nothing of a name. For solves whose
  // files are of no use afterwards.
  void KeepInMemory();
  // Puts a file of these bytes into memory, keeping files there from now on.
  void Store(const std::string& path, std::string bytes);

 private:
  struct Open_;
  struct Memory_;
  Open_& Get(int n);
  // The name memory keeps a file by: its full path, in one case where the file system ignores case.
  std::string MemoryName(const std::string& path) const;
  // Memory takes the bytes of a file it holds that was open for writing.
  void Keep(Open_& file);
  static void ReadLinesOf(std::istream& in, const std::function<bool(std::string& line)>& take);
  // Resolve's path as the file system takes it.
  std::filesystem::path Full(const std::string& path) const;
  std::function<std::string()> currentFolder_;
  std::array<std::unique_ptr<Open_>, kMaxNumber + 1> files_;
  std::unique_ptr<Memory_> memory_;
};

}  // namespace kvx
