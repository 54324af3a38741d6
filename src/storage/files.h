// files.h: the program's files as its handlers use them, over the file store: numbered files read line by
// line or written whole, whole files read, replaced or made new, and the probes of a file; relative names lie
// in the current folder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/date_time.h"
#include "storage/file_store.h"
#include "storage/line_reader.h"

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

  // Opens path as file number n. Input needs an existing readable file (53 when missing), read as the
  // program's lines; Binary an existing file, for its length. Output starts a file written whole: Close puts
  // it in place of the file of its name at once, and until then that file stays as it was; it is a result
  // file, which a solve makes again. Failures throw RunTimeError.
  void Open(int n, const std::string& path, FileMode mode);
  bool IsOpen(int n) const;
  // The lowest file number not in use, so a handler's own file never collides with one another holds open.
  int FreeFile() const;
  // A line without its end, as LineReader reads the program's files. Reading at the end of the file throws
  // 62.
  std::string LineInput(int n);
  // LineInput that reads no further than a reader needs: once `limit` characters other than `uncounted`
  // are in the line, the next one is kept, `over` is set and the rest of the file is left unread. A line of
  // more than `longest` bytes in all is more than the reader can use: error 75, having taken no more of it.
  std::string LineInput(int n, std::size_t limit, char uncounted, std::size_t longest, bool& over);
  bool Eof(int n);
  std::int64_t Lof(int n);
  void Print(int n, std::string_view text, bool lineEnd = true);
  // Closes the file; one written whole takes the place of the file of its name.
  void Close(int n);
  // Closes the file; one written whole is dropped, and the file of its name stays as it was.
  void Discard(int n) noexcept;
  // Closes every file as Discard does: closing all is what a failure does, so nothing half written
  // survives it.
  void CloseAll() noexcept;

  // Throws the RunTimeError that opening the file for reading would (53, 75, 76, 70, ...); nothing is kept
  // open.
  void CheckReadable(const std::string& path) const;
  // Reads a file from its start, line by line as LineInput reads them, handing each line to `take` until it
  // returns false or the file ends. A line longer than `longest` is more than the reader can use: the
  // reading stops there with error 75, having taken no more of it. Failures throw RunTimeError.
  void ReadLines(const std::string& path, const std::function<bool(std::string& line)>& take,
                 std::size_t longest) const;
  // The first maxLines lines of a file (all of them when it has fewer), each of `longest` bytes at most.
  std::vector<std::string> ReadLines(const std::string& path, std::size_t maxLines,
                                     std::size_t longest) const;
  // Whether the file holds exactly these lines, each followed by CR LF, as ReplaceWhole would write them.
  bool HoldsExactly(const std::string& path, const std::vector<std::string>& lines) const;
  // The file's lines as they come, ended as `ends` says.
  LineReader OpenLines(const std::string& path, LineEnds ends) const;
  // Creates an empty file where none is; false when a file of that name is there already, which is left
  // untouched. Other failures throw RunTimeError.
  bool CreateNew(const std::string& path) const;
  // CreateNew, writing the lines into the new file, each followed by CR LF. The file takes its name whole or
  // not at all, and is a person's file: on the disk for good when this returns.
  bool WriteNew(const std::string& path, const std::vector<std::string>& lines) const;
  // Puts the lines, each followed by CR LF, in place of the file, so that it holds either all of its old
  // bytes or all of the new ones; a person's file is on the disk for good when this returns.
  void ReplaceWhole(const std::string& path, const std::vector<std::string>& lines, FileKind kind) const;

  // Holds the lock of a file (beside it, on the disk) until the lock is destroyed.
  std::unique_ptr<FileLock> Lock(const std::string& path) const;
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

  // The faults a test plans for the store in use.
  FaultSeam& Faults() const { return Active().Faults(); }

 private:
  struct Open_;
  Open_& Get(int n);
  FileStore& Active() const;
  // The name the store in use keeps a file by: its full path, in one case in memory where the file system
  // ignores case.
  std::string StoreName(const std::string& path) const;

  std::function<std::string()> currentFolder_;
  std::unique_ptr<DiskStore> disk_;
  std::unique_ptr<MemoryStore> memory_;
  std::array<std::unique_ptr<Open_>, kMaxNumber + 1> files_;
};

}  // namespace kvx
