// paths.cpp: host differences in paths, in one place.
#include "base/paths.h"

#include <algorithm>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kvx::paths {

bool IgnoresCase() {
#ifdef _WIN32
  return true;
#else
  return false;
#endif
}

char Separator() {
#ifdef _WIN32
  return '\\';
#else
  return '/';
#endif
}

std::string DefaultDriveRoot() {
#ifdef _WIN32
  return "C:\\";
#else
  return "/";
#endif
}

std::vector<std::string> DriveRoots() {
#ifdef _WIN32
  // The system's own list: probing each letter would wait on, or ask for, a disk in an empty drive.
  std::vector<std::string> roots;
  const DWORD drives = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (drives & (DWORD{1} << i)) roots.push_back(std::string(1, static_cast<char>('A' + i)) + ":\\");
  }
  return roots;
#else
  return {"/"};
#endif
}

std::string RootOf(const std::string& path) {
#ifdef _WIN32
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2) + "\\";
  return std::string();
#else
  return !path.empty() && path[0] == '/' ? "/" : std::string();
#endif
}

bool IsRoot(const std::string& path) {
  return !path.empty() && (path == RootOf(path) || path + Separator() == RootOf(path));
}

bool SameName(const std::string& a, const std::string& b) {
  return IgnoresCase() ? Upper(a) == Upper(b) : a == b;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const char last = folder.back();
  if (last == '/' || last == '\\') return folder + name;
  return folder + Separator() + name;
}

std::string FileName(const std::string& path) {
  const auto cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// ASCII letters only, whatever the locale: a locale's toupper would change single bytes of a UTF-8 character.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return text;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}

std::string CaseForHost(const std::string& path, bool upper) {
  if (!IgnoresCase()) return path;
  return upper ? Upper(path) : Lower(path);
}

std::string Shown(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code != 0x7F) {
      shown.push_back(c);
      continue;
    }
    char byte[16];
    std::snprintf(byte, sizeof byte, "<byte 0x%02X>", static_cast<unsigned>(code));
    shown += byte;
  }
  return shown;
}

}  // namespace kvx::paths
