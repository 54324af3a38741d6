// folders.h: what a folder list shows for a folder, read from the file system, and the order of sorted lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvx {

// One line of a folder list: the text it shows and the full path it stands for.
struct FolderEntry {
  std::string text;
  std::string path;
  friend bool operator==(const FolderEntry&, const FolderEntry&) = default;
};

// Less than with the case of ASCII letters ignored: the order of a folder list's subfolders and of a
// sorted combo box's items.
bool CaseBlindLess(std::string_view a, std::string_view b);

// The folder itself (its full path, native separators), ".." for its parent unless it is a root, then its
// subfolders by name, case-blind; hidden ones (a name beginning with ".") are left out. Throws
// RunTimeError(76) when the path is not an existing folder.
std::vector<FolderEntry> ReadFolder(const std::string& path);

// Whether a file name matches a pattern of "*" (any run of characters) and "?" (any one), without regard to
// case, as the host's own file lists match them.
bool NameMatches(const std::string& name, const std::string& pattern);
// The order a person expects of file names: case-blind, and a run of digits by its value, so Sudoku2 comes
// before Sudoku10.
bool NaturalLess(std::string_view a, std::string_view b);
// The names of a folder's files (not its folders) that match the pattern, in natural order. Throws
// RunTimeError(76) when the path is not an existing folder.
std::vector<std::string> ReadFiles(const std::string& path, const std::string& pattern);

}  // namespace kvx
