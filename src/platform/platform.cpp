// platform.cpp: the parts of the platform that are the same on every host.
#include "platform/platform.h"

namespace kvx {

float RandomSource::Next() {
  constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24: every value is exact in single precision
  return static_cast<float>(engine_() >> 8) * kScale;
}

Platform::Platform() : files_([this] { return CurrentFolder(); }) {}

}  // namespace kvx
