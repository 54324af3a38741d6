// files.cpp: numbered text files on the disk or kept in memory, each failure a numbered RunTimeError.
#include "platform/files.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/utf8_paths.h"

namespace kvx {

namespace fs = std::filesystem;

struct TextFiles::Open_ {
  std::fstream disk;
  std::stringstream memory;
  std::iostream* stream = &disk;
  FileMode mode;
  fs::path path;
  std::string memoryName;  // set when the file is one in memory
  bool lfEnds = false;     // the file holds no CR, so its lines end at line feeds
};

// The files kept in memory by full name; a name that maps to nothing is one removed, which the disk's file
// of that name no longer shows through.
struct TextFiles::Memory_ {
  struct File {
    std::string bytes;
    DateTime modified;
  };
  std::map<std::string, std::optional<File>> files;

  // The entry of a name, or null where memory knows nothing of it.
  const std::optional<File>* Find(const std::string& name) const {
    const auto it = files.find(name);
    return it == files.end() ? nullptr : &it->second;
  }
  void Put(const std::string& name, std::string bytes) { files[name] = File{std::move(bytes), SystemNow()}; }
};

namespace {

// The error number for a file that would not open, from the system's error (read before anything else could
// change it) and what the file system says about the path.
int OpenFailure(const fs::path& path, bool forWriting, int systemError) {
  if (systemError == EACCES || systemError == EPERM || systemError == EROFS) return err::PermissionDenied;
  std::error_code ec;
  const fs::path parent = path.parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) return err::PathNotFound;
  if (fs::is_directory(path, ec)) return err::PathFileAccess;
  if (!forWriting && !fs::exists(path, ec)) return err::FileNotFound;
  return err::PathFileAccess;
}

// A file opened for reading must be a plain file: a folder cannot be read as one, and a pipe or a device
// could keep the program waiting for ever.
void RequireReadableFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) throw RunTimeError(err::PathFileAccess);
  if (fs::exists(status) && !fs::is_regular_file(status)) throw RunTimeError(err::PathFileAccess);
}

// A file written in place must be a plain file or none yet: writing into a pipe would wait for a reader.
void RequireWritableFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) throw RunTimeError(err::PathFileAccess);
}

// True when the stream holds no carriage return at all: a file a Linux editor wrote, whose lines end at their
// line feeds. Leaves the stream at its start.
bool NoCarriageReturn(std::istream& in) {
  std::array<char, 1 << 16> buffer;
  bool none = true;
  while (none && (in.read(buffer.data(), buffer.size()) || in.gcount() > 0)) {
    none = std::memchr(buffer.data(), '\r', static_cast<std::size_t>(in.gcount())) == nullptr;
  }
  in.clear();
  in.seekg(0);
  return none;
}

// One line as the program reads lines: the characters up to a CR, which is dropped with one LF right after
// it; a lone LF is a character of the line, unless the file holds no CR at all, where LF ends the line.
// False at the end of the file.
bool ReadLine(std::istream& in, std::string& line, bool lfEnds, std::size_t limit = SIZE_MAX,
              char uncounted = '\0', bool* over = nullptr) {
  line.clear();
  if (in.peek() == std::char_traits<char>::eof()) {
    // A read that failed is no end of the file.
    if (in.bad()) throw RunTimeError(err::DeviceIO);
    return false;
  }
  std::size_t counted = 0;
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) break;
    if (c == '\n' && lfEnds) break;
    if (c == '\r') {
      if (in.peek() == '\n') in.get();
      break;
    }
    line.push_back(static_cast<char>(c));
    if (c != uncounted && ++counted > limit) {
      if (over) *over = true;
      break;
    }
  }
  in.clear(in.rdstate() & ~std::ios::failbit);
  if (in.bad()) throw RunTimeError(err::DeviceIO);
  return true;
}

// The error number of a rename that failed.
int RenameFailure(const std::error_code& ec) {
  return ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ? err::PermissionDenied
                                                                                      : err::PathFileAccess;
}

// The lines with CR LF after each.
std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append("\r\n");
  return bytes;
}

// Creates or empties the file and writes the lines with CR LF after each.
void WriteFile(const fs::path& path, const std::vector<std::string>& lines) {
  RequireWritableFile(path);
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) throw RunTimeError(OpenFailure(path, true, errno));
  for (const std::string& line : lines) {
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.write("\r\n", 2);
  }
  out.close();
  if (!out) throw RunTimeError(err::DeviceIO);
}

}  // namespace

TextFiles::TextFiles(std::function<std::string()> currentFolder) : currentFolder_(std::move(currentFolder)) {}

TextFiles::~TextFiles() = default;

void TextFiles::KeepInMemory() {
  if (!memory_) memory_ = std::make_unique<Memory_>();
}

void TextFiles::Store(const std::string& path, std::string bytes) {
  KeepInMemory();
  memory_->Put(MemoryName(path), std::move(bytes));
}

std::string TextFiles::MemoryName(const std::string& path) const {
  return paths::CaseForHost(Resolve(path), true);
}

std::string TextFiles::Resolve(const std::string& path) const {
  const fs::path p = Utf8Path(path);
  if (p.is_absolute() || !currentFolder_) return path;
  return Utf8Text(Utf8Path(currentFolder_()) / p);
}

fs::path TextFiles::Full(const std::string& path) const {
  return Utf8Path(Resolve(path));
}

void TextFiles::Open(int n, const std::string& path, FileMode mode) {
  if (n < 1 || n > kMaxNumber) throw RunTimeError(err::BadFileNameOrNumber);
  if (files_[n]) throw RunTimeError(err::FileAlreadyOpen);
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  const fs::path full = Full(path);
  auto file = std::make_unique<Open_>();
  file->mode = mode;
  file->path = full;
  if (memory_) {
    const std::string name = MemoryName(path);
    const std::optional<Memory_::File>* known = memory_->Find(name);
    if (mode == FileMode::Output || known != nullptr) {
      if (mode != FileMode::Output && !known->has_value()) throw RunTimeError(err::FileNotFound);
      file->memoryName = name;
      file->stream = &file->memory;
      if (mode == FileMode::Output) {
        memory_->Put(name, {});
      } else {
        file->memory.str((*known)->bytes);
        file->lfEnds = mode == FileMode::Input && (*known)->bytes.find('\r') == std::string::npos;
      }
      files_[n] = std::move(file);
      return;
    }
  }
  std::ios::openmode how = std::ios::binary;
  switch (mode) {
    case FileMode::Input:
    case FileMode::Binary:
      RequireReadableFile(full);
      how |= std::ios::in;
      break;
    case FileMode::Output:
      RequireWritableFile(full);
      how |= std::ios::out | std::ios::trunc;
      break;
  }
  errno = 0;
  file->disk.open(full, how);
  if (!file->disk.is_open()) throw RunTimeError(OpenFailure(full, mode == FileMode::Output, errno));
  if (mode == FileMode::Input) file->lfEnds = NoCarriageReturn(file->disk);
  files_[n] = std::move(file);
}

bool TextFiles::IsOpen(int n) const {
  return n >= 1 && n <= kMaxNumber && files_[n] != nullptr;
}

int TextFiles::FreeFile() const {
  for (int n = 1; n <= kMaxNumber; ++n) {
    if (!IsOpen(n)) return n;
  }
  throw RunTimeError(67, "Too many files");
}

TextFiles::Open_& TextFiles::Get(int n) {
  if (!IsOpen(n)) throw RunTimeError(err::BadFileNameOrNumber);
  return *files_[n];
}

std::string TextFiles::LineInput(int n) {
  bool over = false;
  // No line can pass a limit of SIZE_MAX, so `over` needs no look.
  return LineInput(n, SIZE_MAX, '\0', over);
}

std::string TextFiles::LineInput(int n, std::size_t limit, char uncounted, bool& over) {
  Open_& file = Get(n);
  if (file.mode == FileMode::Output) throw RunTimeError(err::BadFileNameOrNumber);
  over = false;
  std::string line;
  if (!ReadLine(*file.stream, line, file.lfEnds, limit, uncounted, &over))
    throw RunTimeError(err::InputPastEnd);
  return line;
}

bool TextFiles::Eof(int n) {
  Open_& file = Get(n);
  if (file.mode == FileMode::Output) return true;
  if (file.stream->peek() != std::char_traits<char>::eof()) return false;
  // A read that failed is no end of the file.
  if (file.stream->bad()) throw RunTimeError(err::DeviceIO);
  return true;
}

std::int64_t TextFiles::Lof(int n) {
  Open_& file = Get(n);
  if (!file.memoryName.empty()) {
    if (file.mode == FileMode::Output) return static_cast<std::int64_t>(file.memory.tellp());
    return static_cast<std::int64_t>(file.memory.view().size());
  }
  file.disk.flush();
  std::error_code ec;
  const auto size = fs::file_size(file.path, ec);
  if (ec) throw RunTimeError(err::DeviceIO);
  return static_cast<std::int64_t>(size);
}

void TextFiles::Print(int n, std::string_view text, bool lineEnd) {
  Open_& file = Get(n);
  if (file.mode != FileMode::Output) throw RunTimeError(err::BadFileNameOrNumber);
  file.stream->write(text.data(), static_cast<std::streamsize>(text.size()));
  if (lineEnd) file.stream->write("\r\n", 2);
  if (!*file.stream) throw RunTimeError(err::DeviceIO);
}

void TextFiles::Close(int n) {
  if (!IsOpen(n)) return;
  std::unique_ptr<Open_> file = std::move(files_[n]);
  if (!file->memoryName.empty()) {
    Keep(*file);
    return;
  }
  file->disk.close();
  if (file->disk.fail() && file->mode == FileMode::Output) throw RunTimeError(err::DeviceIO);
}

void TextFiles::CloseAll() {
  for (auto& file : files_) {
    if (file) {
      if (file->memoryName.empty())
        file->disk.close();
      else
        Keep(*file);
      file.reset();
    }
  }
}

void TextFiles::Keep(Open_& file) {
  if (file.mode == FileMode::Output) memory_->Put(file.memoryName, std::move(file.memory).str());
}

void TextFiles::ReadLines(const std::string& path, const std::function<bool(std::string& line)>& take) const {
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  if (const std::optional<Memory_::File>* known = memory_ ? memory_->Find(MemoryName(path)) : nullptr) {
    if (!known->has_value()) throw RunTimeError(err::FileNotFound);
    std::istringstream in((*known)->bytes);
    ReadLinesOf(in, take);
    return;
  }
  const fs::path full = Full(path);
  RequireReadableFile(full);
  errno = 0;
  std::ifstream in(full, std::ios::binary);
  if (!in.is_open()) throw RunTimeError(OpenFailure(full, false, errno));
  ReadLinesOf(in, take);
}

void TextFiles::ReadLinesOf(std::istream& in, const std::function<bool(std::string& line)>& take) {
  const bool lfEnds = NoCarriageReturn(in);
  // The lines as LineInput reads them, found a block at a time: a records file has a line per perm.
  const char end = lfEnds ? '\n' : '\r';
  std::array<char, 1 << 16> block;
  std::string line;
  bool afterCr = false;  // a line feed right after a carriage return belongs to that line's end
  while (in.read(block.data(), block.size()) || in.gcount() > 0) {
    const char* next = block.data();
    const char* const stop = next + in.gcount();
    while (next < stop) {
      if (afterCr) {
        afterCr = false;
        if (*next == '\n' && ++next == stop) break;
      }
      const char* found =
          static_cast<const char*>(std::memchr(next, end, static_cast<std::size_t>(stop - next)));
      if (found == nullptr) {
        line.append(next, stop);
        break;
      }
      line.append(next, found);
      next = found + 1;
      afterCr = !lfEnds;
      if (!take(line)) return;
      line.clear();
    }
  }
  if (in.bad()) throw RunTimeError(err::DeviceIO);
  if (!line.empty()) take(line);
}

std::vector<std::string> TextFiles::ReadLines(const std::string& path, std::size_t maxLines) const {
  std::vector<std::string> lines;
  // Without this, one line would be taken before the count is tested. The file isn't opened
  // either, so a missing one raises nothing here.
  if (maxLines == 0) return lines;
  ReadLines(path, [&](std::string& line) {
    lines.push_back(std::move(line));
    // With maxLines 2, the second line makes 2 < 2 false and the reading stops.
    return lines.size() < maxLines;
  });
  return lines;
}

bool TextFiles::CreateNew(const std::string& path) const {
  return WriteNew(path, {});
}

bool TextFiles::WriteNew(const std::string& path, const std::vector<std::string>& lines) const {
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  const std::string bytes = Joined(lines);
  if (memory_) {
    if (Exists(path)) return false;
    memory_->Put(MemoryName(path), bytes);
    return true;
  }
  const fs::path full = Full(path);
  errno = 0;
  // Made in one step with the test that no file is there, so a file that appears meanwhile is never emptied.
#ifdef _WIN32
  const int fd = ::_wopen(full.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
  const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
  if (fd < 0) {
    const int error = errno;
    if (error == EEXIST) return false;
    throw RunTimeError(OpenFailure(full, true, error));
  }
  bool written = true;
  for (std::size_t done = 0; written && done < bytes.size();) {
#ifdef _WIN32
    const int wrote = ::_write(fd, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
#else
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
#endif
    if (wrote < 0 && errno == EINTR) continue;
    written = wrote > 0;
    if (written) done += static_cast<std::size_t>(wrote);
  }
#ifdef _WIN32
  written = ::_close(fd) == 0 && written;
#else
  written = ::close(fd) == 0 && written;
#endif
  if (!written) {
    // A file cut short is no file of these lines: it goes, and the failure is the caller's to report.
    Remove(path);
    throw RunTimeError(err::DeviceIO);
  }
  return true;
}

void TextFiles::ReplaceWhole(const std::string& path, const std::vector<std::string>& lines) const {
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  if (memory_) {
    memory_->Put(MemoryName(path), Joined(lines));
    return;
  }
  const std::string target = Resolve(path);
  const std::string partial = target + ".partial";
  const fs::path full = Utf8Path(target);
  std::error_code ec;
  if (fs::is_directory(full, ec)) throw RunTimeError(err::PathFileAccess);
#ifndef _WIN32
  // A file the person made read-only stays as it is, as writing it in place would have left it.
  if (fs::exists(full, ec) && ::access(full.c_str(), W_OK) != 0) throw RunTimeError(err::PermissionDenied);
#endif
  try {
    WriteFile(Utf8Path(partial), lines);
    Rename(partial, target);
  } catch (const RunTimeError&) {
    Remove(partial);
    throw;
  }
}

void TextFiles::Rename(const std::string& from, const std::string& to) const {
  if (memory_) {
    const std::string source = MemoryName(from);
    std::optional<Memory_::File> moved;
    if (const std::optional<Memory_::File>* known = memory_->Find(source)) {
      moved = *known;
    } else if (Exists(from)) {
      // A file on the disk moves into memory; the disk keeps it.
      std::ifstream in(Full(from), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      if (!in) throw RunTimeError(err::DeviceIO);
      moved = Memory_::File{std::move(bytes).str(), FileModified(from)};
    }
    if (!moved) throw RunTimeError(err::PathFileAccess);
    const std::string target = MemoryName(to);
    if (target == source) return;
    memory_->files[target] = std::move(moved);
    memory_->files[source] = std::nullopt;
    return;
  }
  std::error_code ec;
  fs::rename(Full(from), Full(to), ec);
  if (ec) throw RunTimeError(RenameFailure(ec));
}

void TextFiles::Remove(const std::string& path) const noexcept {
  if (memory_) {
    memory_->files[MemoryName(path)] = std::nullopt;
    return;
  }
  std::error_code ec;
  fs::remove(Full(path), ec);
}

bool TextFiles::Exists(const std::string& path) const {
  if (const std::optional<Memory_::File>* known = memory_ ? memory_->Find(MemoryName(path)) : nullptr)
    return known->has_value();
  std::error_code ec;
  return fs::is_regular_file(Full(path), ec);
}

std::int64_t TextFiles::FileLen(const std::string& path) const {
  if (const std::optional<Memory_::File>* known = memory_ ? memory_->Find(MemoryName(path)) : nullptr) {
    if (!known->has_value()) throw RunTimeError(err::FileNotFound);
    return static_cast<std::int64_t>((*known)->bytes.size());
  }
  std::error_code ec;
  const fs::path full = Full(path);
  const auto size = fs::file_size(full, ec);
  if (ec) throw RunTimeError(fs::exists(full, ec) ? err::PathFileAccess : err::FileNotFound);
  return static_cast<std::int64_t>(size);
}

DateTime TextFiles::FileModified(const std::string& path) const {
  if (const std::optional<Memory_::File>* known = memory_ ? memory_->Find(MemoryName(path)) : nullptr) {
    if (!known->has_value()) throw RunTimeError(err::FileNotFound);
    return (*known)->modified;
  }
  std::error_code ec;
  const auto when = fs::last_write_time(Full(path), ec);
  if (ec) throw RunTimeError(err::FileNotFound);
  const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::file_clock::to_sys(when));
  const std::time_t t = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace kvx
