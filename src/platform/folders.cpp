// folders.cpp: listing a folder's subfolders over std::filesystem.
#include "platform/folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/errors.h"

namespace kvx {

namespace {

namespace fs = std::filesystem;

// The program's texts are UTF-8; a narrow path would be read in the host's code page on Windows.
fs::path PathOf(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string TextOf(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool CaseBlindLess(std::string_view a, std::string_view b) {
  // Bytes compare unsigned, so letters beyond ASCII come after every ASCII one, as in a std::string.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(Folded(x)) < static_cast<unsigned char>(Folded(y));
  });
}

std::vector<FolderEntry> ReadFolder(const std::string& path) {
  if (path.empty()) throw RunTimeError(err::PathNotFound);
  std::error_code error;
  const fs::path given = fs::absolute(PathOf(path), error);
  if (error || !fs::is_directory(given, error)) throw RunTimeError(err::PathNotFound);
  fs::path folder = given.lexically_normal();
  // "C:\Puzzles\" names the same folder as "C:\Puzzles"; only a root keeps its separator.
  if (!folder.has_filename() && folder != folder.root_path()) folder = folder.parent_path();

  std::vector<FolderEntry> entries{{TextOf(folder), TextOf(folder)}};
  if (folder != folder.root_path()) entries.push_back({"..", TextOf(folder.parent_path())});

  // A folder that cannot be read shows no subfolders, as an empty one would.
  std::vector<FolderEntry> subfolders;
  const fs::directory_iterator end;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
       !error && it != end; it.increment(error)) {
    const fs::path name = it->path().filename();
    std::string text = TextOf(name);
    std::error_code kindError;
    if (text.starts_with('.') || !it->is_directory(kindError)) continue;
    subfolders.push_back({std::move(text), TextOf(folder / name)});
  }
  // Names that differ only in case keep one order whatever order the file system gave them in.
  std::sort(subfolders.begin(), subfolders.end(), [](const FolderEntry& a, const FolderEntry& b) {
    if (CaseBlindLess(a.text, b.text)) return true;
    if (CaseBlindLess(b.text, a.text)) return false;
    return a.text < b.text;
  });
  entries.insert(entries.end(), std::make_move_iterator(subfolders.begin()),
                 std::make_move_iterator(subfolders.end()));
  return entries;
}

}  // namespace kvx
