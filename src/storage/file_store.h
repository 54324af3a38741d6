// file_store.h: where the program's files live: the disk, or memory in front of it for solves whose files
// are of no use afterwards. Files are read a block at a time and written whole: a file's new bytes go to a
// temporary of its own beside it, made exclusively and never through a link, and take its place in one
// rename. Every failure is a numbered RunTimeError, and a test can make the Nth open, read, write or rename
// fail with the error it chooses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "storage/date_time.h"

namespace kvx {

enum class FileOp { Open, Read, Write, Rename };

// Two kinds of file the program writes whole. A person's own (the settings, the history, the markers, an
// imported puzzle, a file MAKE FILE makes) must survive a power cut: it is synced to the disk before it takes
// its name, and its folder after. A result that a solve makes again (records, status, perm lists, summary,
// grid copies, answers) is only renamed into place.
enum class FileKind { Result, Personal };

// Operations made to fail on purpose, counted from when each was planned.
class FaultSeam {
 public:
  // The nth operation of this kind from now on (1: the next one) throws RunTimeError(number).
  void FailAt(FileOp op, int nth, int number);
  void Clear() { plans_ = {}; }
  // Called before each operation: throws when this is the planned one.
  void Check(FileOp op);

 private:
  struct Plan {
    int countdown = 0;  // 0: nothing planned
    int number = 0;
  };
  std::array<Plan, 4> plans_{};
};

// A file's bytes from its start, a block at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `into`; 0 only at the end of the file. A read that fails throws (57).
  virtual std::size_t Read(char* into, std::size_t size) = 0;
  // Back to the first byte.
  virtual void Rewind() = 0;
  // All of the file's bytes at once where it is in memory, so a reader need not copy them; they last as
  // long as the source. Nothing for a file on the disk. Counts as a read.
  virtual std::optional<std::string_view> Whole() { return std::nullopt; }
};

// A file being written whole. Its bytes are kept apart from the file of its name until Commit puts them in
// its place at once; one abandoned (destroyed uncommitted) leaves no trace and the old file as it was.
class Replacement {
 public:
  virtual ~Replacement() = default;
  virtual void Write(std::string_view bytes) = 0;
  // The bytes written so far.
  virtual std::int64_t Size() const = 0;
  virtual void Commit() = 0;
};

// An advisory lock, held until destroyed, that every run of the program takes around its read, change and
// write of one file, so runs at once never write over each other's changes.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Paths given to a store are full paths, as UTF-8 text.
class FileStore {
 public:
  virtual ~FileStore() = default;

  // A plain file to read; 53 when it is not there, 75 for a folder or a device, 70 when it may not be read.
  std::unique_ptr<ByteSource> OpenRead(const std::string& path);
  // A whole new content for the file, which need not be there yet. A file that may not be written (70)
  // or a folder (75) is refused here, before anything is made. The file keeps the mode (and, where the
  // process may, the owner) of the one it replaces.
  std::unique_ptr<Replacement> Replace(const std::string& path, FileKind kind);
  // Makes the file with these bytes where no file of that name is, as a person's file; false, touching
  // nothing, when one is there. The bytes take the name only once they are all written, so a run cut short
  // leaves no part of them under it, and never replace a file that came there meanwhile.
  bool CreateNew(const std::string& path, std::string_view bytes);
  void Rename(const std::string& from, const std::string& to);
  // Waits for, then holds, the lock on a file: a lock file beside it, named after it with ".lock", which
  // is left in place for the next run. Memory needs none: nothing else sees its files.
  virtual std::unique_ptr<FileLock> Lock(const std::string& path) = 0;
  // Removes a file if it is there; nothing is reported.
  virtual void Remove(const std::string& path) noexcept = 0;
  virtual bool Exists(const std::string& path) const = 0;
  virtual std::int64_t Length(const std::string& path) const = 0;
  // The file's last change, in local time.
  virtual DateTime Modified(const std::string& path) const = 0;

  FaultSeam& Faults() { return faults_; }

 protected:
  virtual std::unique_ptr<ByteSource> DoOpenRead(const std::string& path) = 0;
  virtual std::unique_ptr<Replacement> DoReplace(const std::string& path, FileKind kind) = 0;
  // A new file's writer, whose Commit puts it in place only where no file has the name, else throws 58
  // (file already exists); null, touching nothing, when the name is taken already.
  virtual std::unique_ptr<Replacement> DoCreateNew(const std::string& path) = 0;
  virtual void DoRename(const std::string& from, const std::string& to) = 0;
  // Checked by every read and write of what the store hands out.
  FaultSeam faults_;
};

// The files on the disk. A temporary is named after its file, with this process's number and a random part,
// and ends in ".partial"; it is noted for the signals that end the process while it is there.
class DiskStore final : public FileStore {
 public:
  std::unique_ptr<FileLock> Lock(const std::string& path) override;
  void Remove(const std::string& path) noexcept override;
  bool Exists(const std::string& path) const override;
  std::int64_t Length(const std::string& path) const override;
  DateTime Modified(const std::string& path) const override;

 private:
  std::unique_ptr<ByteSource> DoOpenRead(const std::string& path) override;
  std::unique_ptr<Replacement> DoReplace(const std::string& path, FileKind kind) override;
  std::unique_ptr<Replacement> DoCreateNew(const std::string& path) override;
  void DoRename(const std::string& from, const std::string& to) override;
  // A temporary beside the target, made exclusively.
  std::unique_ptr<Replacement> MakeTemporary(const std::string& path, FileKind kind, bool replaces);

  // For the temporaries' names; seeded when the first is made.
  std::optional<std::mt19937> random_;
};

// Files kept in memory in front of another store: reads find memory's files first and the other's where
// memory knows nothing of a name; writes, renames and removals change memory only, and a file removed there
// hides the one behind it. Names are compared as given: the caller folds case where the host ignores it.
class MemoryStore final : public FileStore {
 public:
  explicit MemoryStore(FileStore& behind);
  ~MemoryStore() override;
  // Puts a file of these bytes into memory.
  void Put(const std::string& path, std::string bytes);

  std::unique_ptr<FileLock> Lock(const std::string& path) override;
  void Remove(const std::string& path) noexcept override;
  bool Exists(const std::string& path) const override;
  std::int64_t Length(const std::string& path) const override;
  DateTime Modified(const std::string& path) const override;

 private:
  struct Files;
  std::unique_ptr<ByteSource> DoOpenRead(const std::string& path) override;
  std::unique_ptr<Replacement> DoReplace(const std::string& path, FileKind kind) override;
  std::unique_ptr<Replacement> DoCreateNew(const std::string& path) override;
  void DoRename(const std::string& from, const std::string& to) override;

  FileStore& behind_;
  std::unique_ptr<Files> files_;
};

}  // namespace kvx
