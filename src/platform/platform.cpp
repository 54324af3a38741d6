// platform.cpp: the parts of the platform that are the same on every host.
#include "platform/platform.h"

#include <cstdio>

namespace kvx {

std::string DateText(const DateTime& when) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", when.month, when.day, when.year);
  return buffer;
}

std::string TimeText(const DateTime& when) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", when.hour, when.minute, when.second);
  return buffer;
}

float RandomSource::Next() {
  drawn_ = true;
  constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24: every value is exact in single precision
  return static_cast<float>(engine_() >> 8) * kScale;
}

Platform::Platform() : files_([this] { return CurrentFolder(); }) {}

}  // namespace kvx

#include <chrono>
#include <ctime>

namespace kvx {

DateTime SystemNow() {
  return LocalDateTime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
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
