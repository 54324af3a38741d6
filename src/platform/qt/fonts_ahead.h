// fonts_ahead.h: the host's fonts read on a thread of their own while the application starts, so that the
// first caption of a window finds them read where it would otherwise wait while it reads them (startup_bench,
// 101 rounds: the main window mapped in 41.4 ms in place of 43.9, where a window with one label takes 31.2;
// on a busier machine, 69 in place of 75).
#pragma once

#include <atomic>
#include <latch>
#include <thread>

namespace kvx::qt {

// Made before the application: reads the host's font configuration at once, then, when told the application
// exists, Qt's list of the host's fonts. Wait() before the first window is built; until then the application
// asks nothing of the fonts. (Had it asked, it would have waited for the list, or read the configuration a
// second time: never a wrong font.)
class FontsAhead {
 public:
  FontsAhead();
  // Waits for the thread; one never told of the application reads no font list.
  ~FontsAhead();
  FontsAhead(const FontsAhead&) = delete;
  FontsAhead& operator=(const FontsAhead&) = delete;

  // The application exists: Qt's font list can be read.
  void ApplicationMade();
  // Until both have been read.
  void Wait();

 private:
  std::atomic<bool> applicationMade_ = false;
  std::latch told_{1};
  bool toldYet_ = false;
  std::jthread reader_;
};

}  // namespace kvx::qt
