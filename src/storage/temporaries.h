// temporaries.h: the temporaries this process has on the disk, so that a signal that ends it (SIGINT,
// SIGTERM, SIGHUP) removes them before it goes, and a run cut short leaves only whole files behind.
#pragma once

#include <filesystem>

namespace kvx {

// The one table the process has of them: a signal reaches the process, not one of its programs. It takes
// no lock and allocates nothing, so the signal handler can read it at any moment.
class Temporaries {
 public:
  static constexpr int kSlots = 64;

  // Notes a temporary before it is made; -1 when the table is full or the path too long for it, in which
  // case a signal leaves the file behind (nothing else changes).
  static int Note(const std::filesystem::path& path) noexcept;
  // The temporary has gone (renamed over its file, or removed).
  static void Forget(int slot) noexcept;
  // How many are noted now.
  static int Count() noexcept;
};

// From now on SIGINT, SIGTERM and SIGHUP remove every noted temporary and end the process with 128 plus the
// signal's number.
void RemoveTemporariesOnSignals();

}  // namespace kvx
