// frame_throttle.h: once a frame at most, for calls that may come every few microseconds: the clock is read
// only every so many calls, fewer while they come fast, more while they come slowly, so a call in a burst
// costs a count.
#pragma once

#include <chrono>

namespace kvx::qt {

class FrameThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  // About one frame of a screen.
  static constexpr Clock::duration kFrame = std::chrono::milliseconds(16);

  // Whether a call after a pause longer than a frame begins a frame of its own (a new burst, as a new
  // search is) rather than finding the frame long passed.
  explicit FrameThrottle(bool pauseBeginsFrame) : pauseBeginsFrame_(pauseBeginsFrame) {}

  // A frame begins now.
  void Begin() { Begin(Clock::now()); }
  // The next call begins a frame of its own.
  void Forget() { lastRead_ = {}; }

  // True when a frame has passed since the frame began; then the next one begins.
  bool Due() {
    if (--callsLeft_ > 0) return false;
    const Clock::time_point now = Clock::now();
    const Clock::duration sinceRead = now - lastRead_;
    if (pauseBeginsFrame_ && sinceRead > kFrame) {
      Begin(now);
      return false;
    }
    // The calls between two readings of the clock are as many as keep the readings a fraction of a frame
    // apart.
    if (sinceRead < std::chrono::microseconds(250) && every_ < (1 << 16)) {
      every_ *= 2;
    } else if (sinceRead > std::chrono::milliseconds(2) && every_ > 1) {
      every_ /= 2;
    }
    lastRead_ = now;
    callsLeft_ = every_;
    if (now - frameBegan_ < kFrame) return false;
    frameBegan_ = now;
    return true;
  }

 private:
  void Begin(Clock::time_point now) {
    frameBegan_ = now;
    lastRead_ = now;
    callsLeft_ = every_;
  }

  bool pauseBeginsFrame_;
  int every_ = 64;
  int callsLeft_ = 0;
  Clock::time_point frameBegan_{}, lastRead_{};
};

}  // namespace kvx::qt
