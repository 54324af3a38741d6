// utf8_paths.h: the program keeps every path as UTF-8 text; it becomes a std::filesystem::path only where a
// file is reached, through these, and a path read from the file system comes back through them too.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kvx {

// The path a UTF-8 text names. Where names are bytes (Linux) the bytes are the name, UTF-8 or not; where
// they are UTF-16 (Windows) a byte that is no part of UTF-8 becomes U+FFFD, as no file can be named with it.
std::filesystem::path Utf8Path(std::string_view text);
// A path as UTF-8 text; on Windows a lone surrogate in a name becomes U+FFFD.
std::string Utf8Text(const std::filesystem::path& path);

#ifdef _WIN32
// The conversions the two above use, for the system's wide-character calls.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
#endif

}  // namespace kvx
