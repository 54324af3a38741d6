// temporaries.cpp: the table of temporaries and the signal handler that removes them.
#include "storage/temporaries.h"

#include <atomic>
#include <csignal>
#include <cstring>
#ifdef _WIN32
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#else
#include <unistd.h>
#endif

namespace kvx {

namespace {

using Char = std::filesystem::path::value_type;
constexpr std::size_t kLongest = 4096;

enum SlotState : int { kFree, kFilling, kNoted };

struct Slot {
  std::atomic<int> state{kFree};
  Char path[kLongest];
};

// Process-wide by nature: a signal handler has nothing else to reach.
Slot slots[Temporaries::kSlots];

void RemoveNoted() noexcept {
  for (Slot& slot : slots) {
    if (slot.state.load(std::memory_order_acquire) != kNoted) continue;
#ifdef _WIN32
    _wunlink(slot.path);
#else
    unlink(slot.path);
#endif
  }
}

extern "C" void OnEndingSignal(int signal) {
  RemoveNoted();
  _exit(128 + signal);
}

}  // namespace

int Temporaries::Note(const std::filesystem::path& path) noexcept {
  const auto& native = path.native();
  if (native.size() >= kLongest) return -1;
  for (int k = 0; k < kSlots; ++k) {
    int free = kFree;
    if (!slots[k].state.compare_exchange_strong(free, kFilling, std::memory_order_acq_rel)) continue;
    std::memcpy(slots[k].path, native.c_str(), (native.size() + 1) * sizeof(Char));
    slots[k].state.store(kNoted, std::memory_order_release);
    return k;
  }
  return -1;
}

void Temporaries::Forget(int slot) noexcept {
  if (slot >= 0 && slot < kSlots) slots[slot].state.store(kFree, std::memory_order_release);
}

int Temporaries::Count() noexcept {
  int count = 0;
  for (const Slot& slot : slots) count += slot.state.load(std::memory_order_acquire) == kNoted;
  return count;
}

void RemoveTemporariesOnSignals() {
#ifdef _WIN32
  for (const int signal : {SIGINT, SIGTERM}) {
    if (std::signal(signal, OnEndingSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
#else
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  // Each of them blocked while the handler runs, so a second signal cannot cut the removal short.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal the process was started to ignore (nohup, a shell's background job) stays ignored.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
#endif
}

}  // namespace kvx
