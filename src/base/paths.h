// paths.h: the host's path rules: joining a folder and a name, drive roots, and whether names ignore case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::paths {

// No path the host can open is longer than this many bytes of UTF-8 (Windows: 32,767 UTF-16 units).
#ifdef _WIN32
inline constexpr std::size_t kLongestPath = 32767 * 3;
#else
inline constexpr std::size_t kLongestPath = 4096;
#endif

// True where the file system ignores the case of names (Windows); there the program's upper-casing of a
// chosen path and lower-casing of a copy's path are harmless, elsewhere they would lose the file.
bool IgnoresCase();
char Separator();
// The root of the default drive: "C:\" on Windows, "/" elsewhere.
std::string DefaultDriveRoot();
// The roots of the drives there are: "A:\" to "Z:\" as the system lists them on Windows, "/" elsewhere.
std::vector<std::string> DriveRoots();
// The drive root a full path lies on ("/" here, "C:\" where drives have letters); "" for a relative path.
std::string RootOf(const std::string& path);
// True when the path is a drive root.
bool IsRoot(const std::string& path);
// Whether two names stand for the same file: compared without regard to case where the file system ignores
// it.
bool SameName(const std::string& a, const std::string& b);
// folder + separator + name, with a single separator where the folder is a root that ends in one.
std::string Join(const std::string& folder, const std::string& name);
// The name without its folder.
std::string FileName(const std::string& path);
// Upper or lower case, applied only where the file system ignores case.
std::string CaseForHost(const std::string& path, bool upper);
// The ASCII letters of a UTF-8 text in upper or lower case, whatever the locale; every other byte unchanged.
std::string Upper(std::string text);
std::string Lower(std::string text);
// A name as a message can show it: each control character (a byte below 32, or 127) by its code, as
// "<byte 0x1B>", so that no name can move, clear or retitle the terminal the message is shown in.
std::string Shown(std::string_view name);

}  // namespace kvx::paths
