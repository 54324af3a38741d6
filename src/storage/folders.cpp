// folders.cpp: listing a folder's subfolders over std::filesystem.
#include "storage/folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/errors.h"
#include "storage/utf8_paths.h"

#ifdef _WIN32
#include <shlwapi.h>
#include <windows.h>
#else
#include <fnmatch.h>
#endif

namespace kvx {

namespace {

namespace fs = std::filesystem;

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
  const fs::path given = fs::absolute(Utf8Path(path), error);
  if (error || !fs::is_directory(given, error)) throw RunTimeError(err::PathNotFound);
  fs::path folder = given.lexically_normal();
  // "C:\Puzzles\" names the same folder as "C:\Puzzles"; only a root keeps its separator.
  if (!folder.has_filename() && folder != folder.root_path()) folder = folder.parent_path();

  std::vector<FolderEntry> entries{{Utf8Text(folder), Utf8Text(folder)}};
  if (folder != folder.root_path()) entries.push_back({"..", Utf8Text(folder.parent_path())});

  // A folder that cannot be read shows no subfolders, as an empty one would.
  std::vector<FolderEntry> subfolders;
  const fs::directory_iterator end;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
       !error && it != end; it.increment(error)) {
    const fs::path name = it->path().filename();
    std::string text = Utf8Text(name);
    std::error_code kindError;
    if (text.starts_with('.') || !it->is_directory(kindError)) continue;
    subfolders.push_back({std::move(text), Utf8Text(folder / name)});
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

bool NameMatches(const std::string& name, const std::string& pattern) {
#ifdef _WIN32
  return PathMatchSpecW(WideFromUtf8(name).c_str(), WideFromUtf8(pattern).c_str()) != FALSE;
#else
  return fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
#endif
}

bool NaturalLess(std::string_view a, std::string_view b) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (isDigit(a[i]) && isDigit(b[j])) {
      // Two numbers: by their values, which leading zeros do not change, then by their length.
      std::size_t endA = i, endB = j;
      while (endA < a.size() && isDigit(a[endA])) ++endA;
      while (endB < b.size() && isDigit(b[endB])) ++endB;
      std::size_t startA = i, startB = j;
      while (startA + 1 < endA && a[startA] == '0') ++startA;
      while (startB + 1 < endB && b[startB] == '0') ++startB;
      const std::string_view numberA = a.substr(startA, endA - startA),
                             numberB = b.substr(startB, endB - startB);
      if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
      if (numberA != numberB) return numberA < numberB;
      if (endA - i != endB - j) return endA - i < endB - j;
      i = endA;
      j = endB;
      continue;
    }
    const auto x = static_cast<unsigned char>(Folded(a[i])), y = static_cast<unsigned char>(Folded(b[j]));
    if (x != y) return x < y;
    ++i;
    ++j;
  }
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  // Names that differ only in case keep one order.
  return a < b;
}

std::vector<std::string> ReadFiles(const std::string& path, const std::string& pattern) {
  if (path.empty()) throw RunTimeError(err::PathNotFound);
  std::error_code error;
  const fs::path folder = fs::absolute(Utf8Path(path), error);
  if (error || !fs::is_directory(folder, error)) throw RunTimeError(err::PathNotFound);
  std::vector<std::string> names;
  const fs::directory_iterator end;
  for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
       !error && it != end; it.increment(error)) {
    std::error_code kindError;
    if (it->is_directory(kindError)) continue;
    std::string name = Utf8Text(it->path().filename());
    if (NameMatches(name, pattern)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  return names;
}

}  // namespace kvx
