// files.cpp: numbered files and whole files over the file store, each failure a numbered RunTimeError.
#include "storage/files.h"

#include <filesystem>
#include <new>
#include <optional>

#include "base/errors.h"
#include "base/paths.h"
#include "storage/utf8_paths.h"

namespace kvx {

namespace fs = std::filesystem;

// One numbered file while it is open. The mode shows in which member is set: `lines` for Input,
// `written` for Output, neither for Binary. Destroying it with `written` uncommitted abandons the
// new bytes.
struct TextFiles::Open_ {
  FileMode mode;
  std::string name;  // as the store keeps it
  std::optional<LineReader> lines;
  std::unique_ptr<Replacement> written;
};

namespace {

// The lines with CR LF after each.
std::string Joined(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  // The 2 is for CR LF: "ab" and "c" need 4 + 3 = 7 bytes. No lines give no bytes at all.
  for (const std::string& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const std::string& line : lines) bytes.append(line).append("\r\n");
  return bytes;
}

}  // namespace

TextFiles::TextFiles(std::function<std::string()> currentFolder)
    : currentFolder_(std::move(currentFolder)), disk_(std::make_unique<DiskStore>()) {}

TextFiles::~TextFiles() {
  // Open readers and writers refer to the fault seam inside a store, so they must go while both
  // stores are still alive.
  CloseAll();
}

void TextFiles::KeepInMemory() {
  if (!memory_) memory_ = std::make_unique<MemoryStore>(*disk_);
}

void TextFiles::Store(const std::string& path, std::string bytes) {
  KeepInMemory();
  memory_->Put(StoreName(path), std::move(bytes));
}

FileStore& TextFiles::Active() const {
  if (memory_) return *memory_;
  return *disk_;
}

std::string TextFiles::StoreName(const std::string& path) const {
  // No name is no file: not the current folder that resolving it would give.
  if (path.empty()) return path;
  // The memory store compares names byte for byte, so case is folded once it is in front.
  return memory_ ? paths::CaseForHost(Resolve(path), true) : Resolve(path);
}

std::string TextFiles::Resolve(const std::string& path) const {
#ifndef _WIN32
  // The two cases of every solve, a full path and a name in the current folder, without building paths: as
  // the path library joins them.
  if (!path.empty() && path.front() == '/') return path;
  // Folder "/a" and name "b" give "/a/b"; folder "/" gives "/b", with no second slash. An empty
  // folder falls through to the path library.
  if (!path.empty() && currentFolder_) {
    std::string full = currentFolder_();
    if (!full.empty()) {
      if (full.back() != '/') full += '/';
      return full += path;
    }
  }
#endif
  const fs::path p = Utf8Path(path);
  if (p.is_absolute() || !currentFolder_) return path;
  return Utf8Text(Utf8Path(currentFolder_()) / p);
}

void TextFiles::Open(int n, const std::string& path, FileMode mode) {
  if (n < 1 || n > kMaxNumber) throw RunTimeError(err::BadFileNameOrNumber);
  if (files_[n]) throw RunTimeError(err::FileAlreadyOpen);
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  auto file = std::make_unique<Open_>();
  file->mode = mode;
  file->name = StoreName(path);
  switch (mode) {
    case FileMode::Input: file->lines.emplace(Active().OpenRead(file->name), LineEnds::Program); break;
    // The source is dropped at once: this open only proves that the file can be read, and throws
    // where it cannot.
    case FileMode::Binary: Active().OpenRead(file->name); break;
    case FileMode::Output: file->written = Active().Replace(file->name, FileKind::Result); break;
  }
  // The slot is filled last, so an open that throws leaves the number free.
  files_[n] = std::move(file);
}

bool TextFiles::IsOpen(int n) const {
  return n >= 1 && n <= kMaxNumber && files_[n] != nullptr;
}

// Gives the lowest free number without reserving it: two calls with no Open between them give the
// same one.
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
  return LineInput(n, SIZE_MAX, '\0', SIZE_MAX, over);
}

std::string TextFiles::LineInput(int n, std::size_t limit, char uncounted, std::size_t longest, bool& over) {
  Open_& file = Get(n);
  if (!file.lines) throw RunTimeError(err::BadFileNameOrNumber);
  std::string line;
  if (!file.lines->Next(line, limit, uncounted, longest)) throw RunTimeError(err::InputPastEnd);
  if (file.lines->TooLong()) throw RunTimeError(err::PathFileAccess);
  over = file.lines->Over();
  return line;
}

bool TextFiles::Eof(int n) {
  Open_& file = Get(n);
  // A file with no reader counts as at its end, so a loop that reads until Eof stops before its
  // first read.
  if (!file.lines) return true;
  return file.lines->AtEnd();
}

std::int64_t TextFiles::Lof(int n) {
  Open_& file = Get(n);
  // Until Close commits, the store still shows the old file under this name, so the length comes
  // from the bytes written so far.
  if (file.written) return file.written->Size();
  return Active().Length(file.name);
}

void TextFiles::Print(int n, std::string_view text, bool lineEnd) {
  Open_& file = Get(n);
  if (!file.written) throw RunTimeError(err::BadFileNameOrNumber);
  if (!lineEnd) {
    file.written->Write(text);
    return;
  }
  // Text and line end go down in a single Write, which the fault seam counts as one operation.
  std::string line;
  line.reserve(text.size() + 2);
  line.append(text).append("\r\n");
  file.written->Write(line);
}

void TextFiles::Close(int n) {
  if (!IsOpen(n)) return;
  // Taken out of its slot before the commit, so the number is free even when Commit throws; the
  // bytes are then abandoned.
  std::unique_ptr<Open_> file = std::move(files_[n]);
  if (file->written) file->written->Commit();
}

// Frees the number without committing, so a file open for output keeps its old content.
void TextFiles::Discard(int n) noexcept {
  if (IsOpen(n)) files_[n].reset();
}

void TextFiles::CloseAll() noexcept {
  for (auto& file : files_) file.reset();
}

void TextFiles::CheckReadable(const std::string& path) const {
  Active().OpenRead(StoreName(path));
}

LineReader TextFiles::OpenLines(const std::string& path, LineEnds ends) const {
  return LineReader(Active().OpenRead(StoreName(path)), ends);
}

void TextFiles::ReadLines(const std::string& path, const std::function<bool(std::string& line)>& take,
                          std::size_t longest) const {
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  LineReader lines = OpenLines(path, LineEnds::Program);
  std::string line;
  try {
    while (lines.Next(line, longest)) {
      // An overlong line fails the whole read; `take` never sees it, though it has had the lines
      // before.
      if (lines.Over()) throw RunTimeError(err::PathFileAccess);
      if (!take(line)) return;
    }
  } catch (const std::bad_alloc&) {
    throw RunTimeError(err::OutOfMemory);
  }
}

std::vector<std::string> TextFiles::ReadLines(const std::string& path, std::size_t maxLines,
                                              std::size_t longest) const {
  std::vector<std::string> lines;
  // Without this, 0 would still give one line, since the count is tested after the push. The file
  // is not even opened.
  if (maxLines == 0) return lines;
  ReadLines(
      path,
      [&](std::string& line) {
        lines.push_back(std::move(line));
        // With maxLines 2, the first line gives 1 < 2 and goes on; the second gives 2 < 2 and
        // stops.
        return lines.size() < maxLines;
      },
      longest);
  return lines;
}

bool TextFiles::HoldsExactly(const std::string& path, const std::vector<std::string>& lines) const {
  const std::string wanted = Joined(lines);
  // A different length settles it without reading. A missing file throws here; it does not answer
  // false.
  if (FileLen(path) != static_cast<std::int64_t>(wanted.size())) return false;
  std::unique_ptr<ByteSource> in = Active().OpenRead(StoreName(path));
  // The extra byte shows a file that grew after its length was taken: with 7 wanted, an eighth
  // byte makes `got` 8 and the answer false.
  std::string bytes(wanted.size() + 1, '\0');
  std::size_t got = 0;
  // A read may give fewer bytes than asked, so only 0 or a full buffer ends the loop.
  while (got < bytes.size()) {
    const std::size_t n = in->Read(bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    got += n;
  }
  return got == wanted.size() && std::string_view(bytes).substr(0, got) == wanted;
}

bool TextFiles::CreateNew(const std::string& path) const {
  return WriteNew(path, {});
}

bool TextFiles::WriteNew(const std::string& path, const std::vector<std::string>& lines) const {
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  return Active().CreateNew(StoreName(path), Joined(lines));
}

void TextFiles::ReplaceWhole(const std::string& path, const std::vector<std::string>& lines,
                             FileKind kind) const {
  if (path.empty()) throw RunTimeError(err::FileNotFound);
  // If the write or the commit throws, destroying `file` drops the new bytes and the old file
  // stays.
  std::unique_ptr<Replacement> file = Active().Replace(StoreName(path), kind);
  file->Write(Joined(lines));
  file->Commit();
}

std::unique_ptr<FileLock> TextFiles::Lock(const std::string& path) const {
  return Active().Lock(StoreName(path));
}

void TextFiles::Rename(const std::string& from, const std::string& to) const {
  Active().Rename(StoreName(from), StoreName(to));
}

void TextFiles::Remove(const std::string& path) const noexcept {
  Active().Remove(StoreName(path));
}

bool TextFiles::Exists(const std::string& path) const {
  // On the disk only a plain file counts: a folder of that name gives false.
  return Active().Exists(StoreName(path));
}

std::int64_t TextFiles::FileLen(const std::string& path) const {
  return Active().Length(StoreName(path));
}

DateTime TextFiles::FileModified(const std::string& path) const {
  return Active().Modified(StoreName(path));
}

}  // namespace kvx
