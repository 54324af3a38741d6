// file_store.cpp: the disk and the memory as the program's file store, and the fault seam.
#include "storage/file_store.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <system_error>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

#include "base/errors.h"
#include "storage/temporaries.h"
#include "storage/utf8_paths.h"

namespace kvx {

namespace fs = std::filesystem;

void FaultSeam::FailAt(FileOp op, int nth, int number) {
  plans_[static_cast<std::size_t>(op)] = {nth, number};
}

void FaultSeam::Check(FileOp op) {
  Plan& plan = plans_[static_cast<std::size_t>(op)];
  if (plan.countdown == 0 || --plan.countdown > 0) return;
  const int number = plan.number;
  plan = {};
  throw RunTimeError(number);
}

namespace {

// What a store hands out, with the fault seam checked before each read and write.
class CheckedSource final : public ByteSource {
 public:
  CheckedSource(std::unique_ptr<ByteSource> inner, FaultSeam& faults)
      : inner_(std::move(inner)), faults_(faults) {}
  std::size_t Read(char* into, std::size_t size) override {
    faults_.Check(FileOp::Read);
    return inner_->Read(into, size);
  }
  void Rewind() override { inner_->Rewind(); }
  std::optional<std::string_view> Whole() override {
    std::optional<std::string_view> bytes = inner_->Whole();
    if (bytes) faults_.Check(FileOp::Read);
    return bytes;
  }

 private:
  std::unique_ptr<ByteSource> inner_;
  FaultSeam& faults_;
};

class CheckedReplacement final : public Replacement {
 public:
  CheckedReplacement(std::unique_ptr<Replacement> inner, FaultSeam& faults, bool renames)
      : inner_(std::move(inner)), faults_(faults), renames_(renames) {}
  void Write(std::string_view bytes) override {
    faults_.Check(FileOp::Write);
    inner_->Write(bytes);
  }
  std::int64_t Size() const override { return inner_->Size(); }
  void Commit() override {
    if (renames_) faults_.Check(FileOp::Rename);
    inner_->Commit();
  }

 private:
  std::unique_ptr<Replacement> inner_;
  FaultSeam& faults_;
  bool renames_;
};

}  // namespace

std::unique_ptr<ByteSource> FileStore::OpenRead(const std::string& path) {
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  faults_.Check(FileOp::Open);
  return std::make_unique<CheckedSource>(DoOpenRead(path), faults_);
}

std::unique_ptr<Replacement> FileStore::Replace(const std::string& path, FileKind kind) {
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  faults_.Check(FileOp::Open);
  return std::make_unique<CheckedReplacement>(DoReplace(path, kind), faults_, true);
}

bool FileStore::CreateNew(const std::string& path, std::string_view bytes) {
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  faults_.Check(FileOp::Open);
  std::unique_ptr<Replacement> made = DoCreateNew(path);
  if (!made) return false;
  CheckedReplacement file(std::move(made), faults_, true);
  if (!bytes.empty()) file.Write(bytes);
  try {
    file.Commit();
  } catch (const RunTimeError& error) {
    // Another program made a file of that name while these bytes were written: it stays, and so does the
    // answer that the name is taken.
    if (error.number == err::FileAlreadyExists) return false;
    throw;
  }
  return true;
}

void FileStore::Rename(const std::string& from, const std::string& to) {
  faults_.Check(FileOp::Rename);
  DoRename(from, to);
}

// ---- The disk ----

namespace {

// The error number for a write, a sync, a close or a rename that failed, from the system's error: a full
// disk is said as one, and a disk that may not be written as the read-only disk it is.
int WriteFailure(int systemError) {
  switch (systemError) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return err::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return err::PermissionDenied;
    default: return err::DeviceIO;
  }
}

RunTimeError WriteError(int systemError) {
  const int number = WriteFailure(systemError);
  if (systemError == EROFS) return RunTimeError(number, ErrorDescription(number) + ": the disk is read-only");
  return RunTimeError(number);
}

// The error number for a file that would not open, from the system's error (read before anything else could
// change it) and what the file system says about the path.
int OpenFailure(const fs::path& path, bool forWriting, int systemError) {
  // A name longer than the file system allows is no name it can have.
  if (systemError == ENAMETOOLONG) return err::BadFileName;
  if (systemError == EACCES || systemError == EPERM || systemError == EROFS) return err::PermissionDenied;
  if (forWriting && WriteFailure(systemError) == err::DiskFull) return err::DiskFull;
  std::error_code ec;
  const fs::path parent = path.parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) return err::PathNotFound;
  if (fs::is_directory(path, ec)) return err::PathFileAccess;
  if (!forWriting && !fs::exists(path, ec)) return err::FileNotFound;
  return err::PathFileAccess;
}

RunTimeError OpenError(const fs::path& path, bool forWriting, int systemError) {
  if (forWriting && systemError == EROFS) return WriteError(systemError);
  return RunTimeError(OpenFailure(path, forWriting, systemError));
}

// The error number of a rename that failed.
int RenameFailure(const std::error_code& ec) {
  if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
    const int number = WriteFailure(ec.value());
    if (number != err::DeviceIO) return number;
  }
  return ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ? err::PermissionDenied
                                                                                      : err::PathFileAccess;
}

class DiskSource final : public ByteSource {
 public:
  explicit DiskSource(const fs::path& path) {
    // A file opened for reading must be a plain file: a folder cannot be read as one, and a pipe or a device
    // could keep the program waiting for ever.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status)) throw RunTimeError(err::PathFileAccess);
    if (fs::exists(status) && !fs::is_regular_file(status)) throw RunTimeError(err::PathFileAccess);
    errno = 0;
    in_.open(path, std::ios::binary);
    if (!in_.is_open()) throw RunTimeError(OpenFailure(path, false, errno));
  }
  std::size_t Read(char* into, std::size_t size) override {
    in_.read(into, static_cast<std::streamsize>(size));
    // A read that failed is no end of the file.
    if (in_.bad()) throw RunTimeError(err::DeviceIO);
    return static_cast<std::size_t>(in_.gcount());
  }
  void Rewind() override {
    in_.clear();
    in_.seekg(0);
  }

 private:
  std::ifstream in_;
};

#ifdef _WIN32
int OpenExclusive(const fs::path& path) {
  return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int WriteSome(int fd, const char* bytes, std::size_t size) {
  return ::_write(fd, bytes, static_cast<unsigned>(size));
}
int CloseFd(int fd) {
  return ::_close(fd);
}
int SyncFd(int fd) {
  return ::_commit(fd);
}
void Unlink(const fs::path& path) {
  ::_wunlink(path.c_str());
}
int ProcessNumber() {
  return ::_getpid();
}
// The file takes the name only where none is: Windows never renames over a file that is there.
int MoveNew(const fs::path& from, const fs::path& to) {
  return ::_wrename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}
#else
int OpenExclusive(const fs::path& path) {
  // Made in one step with the test that no file is there, never through a link planted at the name; a new
  // file's mode as the person's umask makes it.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}
ssize_t WriteSome(int fd, const char* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}
int CloseFd(int fd) {
  return ::close(fd);
}
int SyncFd(int fd) {
  return ::fsync(fd);
}
void Unlink(const fs::path& path) {
  ::unlink(path.c_str());
}
int ProcessNumber() {
  return static_cast<int>(::getpid());
}
// The file takes the name only where none is, in one step: a hard link, then the temporary's name dropped.
// Linked, the name holds every byte; a run cut short between the two leaves only a temporary besides.
int MoveNew(const fs::path& from, const fs::path& to) {
  if (::link(from.c_str(), to.c_str()) != 0) {
    const int error = errno;
    // A file system without hard links can still rename without replacing.
#ifdef RENAME_NOREPLACE
    if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS) {
      return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    }
#endif
    return error;
  }
  ::unlink(from.c_str());
  return 0;
}
#endif

// Syncs the folder that holds a file, so that a name it has just been given survives a power cut.
void SyncFolderOf(const fs::path& file) {
#ifndef _WIN32
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all; their names are as safe as they can make them.
  if (synced != 0 && error != EINVAL && error != EROFS) throw WriteError(error);
#else
  (void)file;
#endif
}

// What a replaced file had, for the temporary that takes its place.
struct Keep {
  bool found = false;
#ifndef _WIN32
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
#endif
};

// Bytes written to a temporary made for them that Commit puts in place of its file, or beside a name that
// it takes only where no file is. Until then a signal that ends the process removes it, and so does
// abandoning it.
class DiskFile final : public Replacement {
 public:
  DiskFile(FileKind kind, bool replaces, Keep keep) : kind_(kind), replaces_(replaces), keep_(keep) {}

  // Makes the temporary at `made`; false when a file of that name is there, which is left as it is.
  bool Make(const fs::path& made, const fs::path& target) {
#ifndef _WIN32
    // The file is noted the moment it is made, with no signal let in between: one that came after the
    // making would leave it behind, and noting it before would remove a file of that name that someone
    // else made.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &before);
#endif
    errno = 0;
    fd_ = OpenExclusive(made);
    const int error = errno;
    if (fd_ >= 0) slot_ = Temporaries::Note(made);
#ifndef _WIN32
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
#endif
    if (fd_ < 0) {
      if (error == EEXIST) return false;
      throw OpenError(target, true, error);
    }
    made_ = made;
    target_ = target;
#ifndef _WIN32
    // The file it replaces keeps who may read it: its owner and group where the process may give them
    // (root may), then its mode, which a change of owner could clear.
    if (keep_.found) {
      // Where the owner may not be given, the group alone, where the person belongs to it; where neither,
      // the temporary stays the person's own.
      [[maybe_unused]] const bool owned = ::fchown(fd_, keep_.owner, keep_.group) == 0 ||
                                          ::fchown(fd_, static_cast<uid_t>(-1), keep_.group) == 0;
      if (::fchmod(fd_, keep_.mode & 07777) != 0) throw WriteError(errno);
    }
#endif
    return true;
  }
  ~DiskFile() override {
    if (fd_ >= 0) CloseFd(fd_);
    if (!made_.empty() && !committed_) Unlink(made_);
    Temporaries::Forget(slot_);
  }
  void Write(std::string_view bytes) override {
    for (std::size_t done = 0; done < bytes.size();) {
      const auto wrote = WriteSome(fd_, bytes.data() + done, bytes.size() - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) throw WriteError(errno);
      if (wrote == 0) throw RunTimeError(err::DeviceIO);
      done += static_cast<std::size_t>(wrote);
    }
    size_ += static_cast<std::int64_t>(bytes.size());
  }
  std::int64_t Size() const override {
    return size_;
  }
  void Commit() override {
    const int fd = fd_;
    fd_ = -1;
    if (kind_ == FileKind::Personal && SyncFd(fd) != 0) {
      const int error = errno;
      CloseFd(fd);
      throw WriteError(error);
    }
    if (CloseFd(fd) != 0) throw WriteError(errno);
    if (replaces_) {
      std::error_code ec;
      fs::rename(made_, target_, ec);
      if (ec) throw RunTimeError(RenameFailure(ec));
    } else if (const int error = MoveNew(made_, target_)) {
      if (error == EEXIST) throw RunTimeError(err::FileAlreadyExists);
      throw WriteFailure(error) != err::DeviceIO ? WriteError(error) : RunTimeError(err::PathFileAccess);
    }
    committed_ = true;
    if (kind_ == FileKind::Personal) SyncFolderOf(target_);
  }

 private:
  fs::path made_, target_;
  FileKind kind_;
  bool replaces_;
  Keep keep_;
  int fd_ = -1;
  int slot_ = -1;
  std::int64_t size_ = 0;
  bool committed_ = false;
};

// A name for a temporary beside `target` that no other process (nor this one) is likely to choose: the
// exclusive create tries again where one is taken all the same.
fs::path TemporaryName(const fs::path& target, std::mt19937& random) {
  char suffix[40];
  std::snprintf(suffix, sizeof suffix, ".%d-%08x.partial", ProcessNumber(), static_cast<unsigned>(random()));
  fs::path name = target;
  name += suffix;
  return name;
}

}  // namespace

std::unique_ptr<ByteSource> DiskStore::DoOpenRead(const std::string& path) {
  return std::make_unique<DiskSource>(Utf8Path(path));
}

std::unique_ptr<Replacement> DiskStore::DoReplace(const std::string& path, FileKind kind) {
  const fs::path target = Utf8Path(path);
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  if (fs::is_directory(status)) throw RunTimeError(err::PathFileAccess);
  if (fs::exists(status)) {
    // Writing into a pipe would wait for a reader.
    if (!fs::is_regular_file(status)) throw RunTimeError(err::PathFileAccess);
    // A file the person made read-only stays as it is, as writing it in place would have left it: whoever
    // runs the program, root included, for whom the system's own test always says yes.
    if ((status.permissions() &
         (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none)
      throw RunTimeError(err::PermissionDenied);
#ifndef _WIN32
    if (::access(target.c_str(), W_OK) != 0) throw RunTimeError(err::PermissionDenied);
#endif
  }
  return MakeTemporary(path, kind, true);
}

std::unique_ptr<Replacement> DiskStore::MakeTemporary(const std::string& path, FileKind kind, bool replaces) {
  const fs::path target = Utf8Path(path);
  Keep keep;
#ifndef _WIN32
  struct stat now {};
  if (replaces && ::stat(target.c_str(), &now) == 0) keep = {true, now.st_mode, now.st_uid, now.st_gid};
#endif
  for (int attempt = 0;; ++attempt) {
    if (!random_) random_.emplace(std::random_device{}());
    auto file = std::make_unique<DiskFile>(kind, replaces, keep);
    if (file->Make(TemporaryName(target, *random_), target)) return file;
    if (attempt == 100) throw RunTimeError(err::PathFileAccess);
  }
}

std::unique_ptr<Replacement> DiskStore::DoCreateNew(const std::string& path) {
  // A name taken already is said before anything is made; one taken while the bytes are written, when they
  // would take it.
  std::error_code ec;
  if (fs::exists(fs::symlink_status(Utf8Path(path), ec))) return nullptr;
  return MakeTemporary(path, FileKind::Personal, false);
}

void DiskStore::DoRename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(Utf8Path(from), Utf8Path(to), ec);
  if (ec) throw RunTimeError(RenameFailure(ec));
}

namespace {

// The lock file held open, locked, until the lock goes.
class DiskLock final : public FileLock {
 public:
  explicit DiskLock(const fs::path& path) {
#ifdef _WIN32
    fd_ = ::_wopen(path.c_str(), _O_RDWR | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
    if (fd_ < 0) throw OpenError(path, true, errno);
    handle_ = reinterpret_cast<HANDLE>(::_get_osfhandle(fd_));
    OVERLAPPED whole{};
    if (!::LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole)) {
      ::_close(fd_);
      throw RunTimeError(err::PathFileAccess);
    }
#else
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) throw OpenError(path, true, errno);
    while (::flock(fd_, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd_);
      // A file system that takes no locks still has its files: the change goes on as a lone run's would.
      if (error == ENOLCK || error == EOPNOTSUPP) {
        fd_ = -1;
        return;
      }
      throw OpenError(path, true, error);
    }
#endif
  }
  ~DiskLock() override {
    if (fd_ < 0) return;
#ifdef _WIN32
    OVERLAPPED whole{};
    ::UnlockFileEx(handle_, 0, MAXDWORD, MAXDWORD, &whole);
    ::_close(fd_);
#else
    // Closing the file lets the lock go.
    ::close(fd_);
#endif
  }
  DiskLock(const DiskLock&) = delete;
  DiskLock& operator=(const DiskLock&) = delete;

 private:
  int fd_ = -1;
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

class NoLock final : public FileLock {};

}  // namespace

std::unique_ptr<FileLock> DiskStore::Lock(const std::string& path) {
  fs::path lockPath = Utf8Path(path);
  lockPath += ".lock";
  return std::make_unique<DiskLock>(lockPath);
}

std::unique_ptr<FileLock> MemoryStore::Lock(const std::string&) {
  return std::make_unique<NoLock>();
}

void DiskStore::Remove(const std::string& path) noexcept {
  std::error_code ec;
  fs::remove(Utf8Path(path), ec);
}

bool DiskStore::Exists(const std::string& path) const {
  std::error_code ec;
  return fs::is_regular_file(Utf8Path(path), ec);
}

std::int64_t DiskStore::Length(const std::string& path) const {
  std::error_code ec;
  const fs::path full = Utf8Path(path);
  const auto size = fs::file_size(full, ec);
  if (ec) throw RunTimeError(fs::exists(full, ec) ? err::PathFileAccess : err::FileNotFound);
  return static_cast<std::int64_t>(size);
}

DateTime DiskStore::Modified(const std::string& path) const {
  std::error_code ec;
  const auto when = fs::last_write_time(Utf8Path(path), ec);
  if (ec) throw RunTimeError(err::FileNotFound);
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(when));
  return LocalDateTime(std::chrono::system_clock::to_time_t(system));
}

// ---- Memory ----

// The files by name; a name that maps to nothing is one removed, which the file behind no longer shows
// through.
struct MemoryStore::Files {
  struct File {
    std::shared_ptr<const std::string> bytes;
    DateTime modified;
  };
  std::map<std::string, std::optional<File>> byName;

  // The entry of a name, or null where memory knows nothing of it.
  const std::optional<File>* Find(const std::string& name) const {
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
  }
  void Put(const std::string& name, std::string bytes) {
    byName[name] = File{std::make_shared<const std::string>(std::move(bytes)), SystemNow()};
  }
};

namespace {

class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(char* into, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_->size() - at_);
    bytes_->copy(into, n, at_);
    at_ += n;
    return n;
  }
  void Rewind() override { at_ = 0; }
  std::optional<std::string_view> Whole() override { return std::string_view(*bytes_); }

 private:
  std::shared_ptr<const std::string> bytes_;
  std::size_t at_ = 0;
};

class MemoryFile final : public Replacement {
 public:
  MemoryFile(MemoryStore& store, std::string name) : store_(store), name_(std::move(name)) {}
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  void Commit() override { store_.Put(name_, std::move(bytes_)); }

 private:
  MemoryStore& store_;
  std::string name_, bytes_;
};

}  // namespace

MemoryStore::MemoryStore(FileStore& behind) : behind_(behind), files_(std::make_unique<Files>()) {}

MemoryStore::~MemoryStore() = default;

void MemoryStore::Put(const std::string& path, std::string bytes) {
  files_->Put(path, std::move(bytes));
}

std::unique_ptr<ByteSource> MemoryStore::DoOpenRead(const std::string& path) {
  if (const std::optional<Files::File>* known = files_->Find(path)) {
    if (!known->has_value()) throw RunTimeError(err::FileNotFound);
    return std::make_unique<MemorySource>((*known)->bytes);
  }
  return behind_.OpenRead(path);
}

std::unique_ptr<Replacement> MemoryStore::DoReplace(const std::string& path, FileKind) {
  return std::make_unique<MemoryFile>(*this, path);
}

std::unique_ptr<Replacement> MemoryStore::DoCreateNew(const std::string& path) {
  if (Exists(path)) return nullptr;
  return std::make_unique<MemoryFile>(*this, path);
}

void MemoryStore::DoRename(const std::string& from, const std::string& to) {
  std::optional<Files::File> moved;
  if (const std::optional<Files::File>* known = files_->Find(from)) {
    moved = *known;
  } else if (behind_.Exists(from)) {
    // A file behind moves into memory; the store behind keeps it.
    std::unique_ptr<ByteSource> in = behind_.OpenRead(from);
    std::string bytes;
    char block[1 << 16];
    while (const std::size_t n = in->Read(block, sizeof block)) bytes.append(block, n);
    moved = Files::File{std::make_shared<const std::string>(std::move(bytes)), behind_.Modified(from)};
  }
  if (!moved) throw RunTimeError(err::PathFileAccess);
  if (to == from) return;
  files_->byName[to] = std::move(moved);
  files_->byName[from] = std::nullopt;
}

void MemoryStore::Remove(const std::string& path) noexcept {
  files_->byName[path] = std::nullopt;
}

bool MemoryStore::Exists(const std::string& path) const {
  if (const std::optional<Files::File>* known = files_->Find(path)) return known->has_value();
  return behind_.Exists(path);
}

std::int64_t MemoryStore::Length(const std::string& path) const {
  if (const std::optional<Files::File>* known = files_->Find(path)) {
    if (!known->has_value()) throw RunTimeError(err::FileNotFound);
    return static_cast<std::int64_t>((*known)->bytes->size());
  }
  return behind_.Length(path);
}

DateTime MemoryStore::Modified(const std::string& path) const {
  if (const std::optional<Files::File>* known = files_->Find(path)) {
    if (!known->has_value()) throw RunTimeError(err::FileNotFound);
    return (*known)->modified;
  }
  return behind_.Modified(path);
}

}  // namespace kvx
