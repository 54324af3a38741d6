// bound_windows.cpp: the event loop's list of the bound windows.
#include "platform/qt/bound_windows.h"

#include <algorithm>

namespace kvx::qt {

void BoundWindows::Register(BoundWindow* window) {
  windows_.push_back(window);
}

void BoundWindows::Unregister(BoundWindow* window) {
  std::erase(windows_, window);
}

void BoundWindows::SyncAll() {
  for (BoundWindow* window : windows_) window->Sync();
}

void BoundWindows::HideAll() {
  for (BoundWindow* window : windows_) window->HideWidget();
}

void BoundWindows::ZoomWindows(ZoomStep step) {
  if (!zoom_.Take(step)) return;
  for (BoundWindow* window : windows_) window->Rescale();
}

}  // namespace kvx::qt
