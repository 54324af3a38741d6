// utf8_paths.cpp: UTF-8 text to std::filesystem::path and back, on every host the same way.
#include "storage/utf8_paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kvx {

#ifdef _WIN32

// The system's conversions, rather than the library's char8_t ones, which throw on a malformed sequence:
// a name that cannot be a file's must end as a file not found, not as an exception out of a click.
std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
                    L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string utf8(static_cast<std::size_t>(
                       WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()), nullptr,
                      nullptr);
  return utf8;
}

std::filesystem::path Utf8Path(std::string_view text) {
  return std::filesystem::path(WideFromUtf8(text));
}

std::string Utf8Text(const std::filesystem::path& path) {
  return Utf8FromWide(path.native());
}

#else

// Names are bytes here: char8_t in and u8string() out copy them unchanged, whatever the locale.
std::filesystem::path Utf8Path(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8Text(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

#endif

}  // namespace kvx
