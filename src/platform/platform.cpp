// platform.cpp: the parts of the platform that are the same on every host.
#include "platform/platform.h"

#include <cstdio>

namespace kvx {

namespace {

// The fields of a date or a time, each as "%0Nd" prints it: these texts are made for every caption and
// file that shows when, so without a format call each.
void AppendField(std::string& text, int value, int width) {
  if (value < 0) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
    text += buffer;
    return;
  }
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int k = n; k < width; ++k) text += '0';
  while (n > 0) text += digits[--n];
}

std::string Fields(int a, int b, int c, int lastWidth, char between) {
  std::string text;
  text.reserve(10);
  AppendField(text, a, 2);
  text += between;
  AppendField(text, b, 2);
  text += between;
  AppendField(text, c, lastWidth);
  return text;
}

}  // namespace

std::string DateText(const DateTime& when) {
  return Fields(when.month, when.day, when.year, 4, '-');
}

std::string TimeText(const DateTime& when) {
  return Fields(when.hour, when.minute, when.second, 2, ':');
}

float RandomSource::Next() {
  constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24: every value is exact in single precision
  return static_cast<float>(engine_() >> 8) * kScale;
}

Platform::Platform() : files_([this] { return CurrentFolder(); }) {}

}  // namespace kvx

#include <chrono>
#include <ctime>
#include <optional>
#include <utility>

namespace kvx {

DateTime SystemNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  // Asked for several times a puzzle when rating: a second's local time is worked out once per thread.
  thread_local std::optional<std::pair<std::time_t, DateTime>> last;
  if (!last || last->first != now) last.emplace(now, LocalDateTime(now));
  return last->second;
}

DateTime LocalDateTime(std::time_t t) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace kvx
