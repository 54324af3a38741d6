// bound_windows.h: the windows bound to widgets, as the event loop sees them: each kept in step with its
// controls, hidden at the end, and brought to the windows' zoom; and the frame of events a long search lets
// in, which begins afresh once the loop has run.
#pragma once

#include <vector>

#include "platform/qt/frame_throttle.h"
#include "platform/qt/zoom.h"

namespace kvx::qt {

// What the event loop asks of one bound window.
class BoundWindow {
 public:
  // Pushes every queued change to the widgets.
  virtual void Sync() = 0;
  virtual void HideWidget() = 0;
  // Brings the window's size and every widget to the windows' zoom, as it now is.
  virtual void Rescale() = 0;

 protected:
  ~BoundWindow() = default;
};

class BoundWindows {
 public:
  // Bindings register themselves for the lifetime of their window's widget.
  void Register(BoundWindow* window);
  void Unregister(BoundWindow* window);
  // Pushes every queued control change of every bound window to its widgets.
  void SyncAll();
  void HideAll();

  // The zoom of every window; the program restores the kept one before it binds its windows.
  Zoom& WindowZoom() { return zoom_; }
  // The zoom a step on, kept for the next start, and every window brought to it.
  void ZoomWindows(ZoomStep step);

  // Told by the bindings when the event loop has run: a search that begins after it counts its frame afresh.
  void EventLoopRan() { eventFrames_.Forget(); }

 protected:
  // Whether a long search lets events in now: once a frame.
  bool EventsDue() { return eventFrames_.Due(); }

 private:
  std::vector<BoundWindow*> windows_;
  Zoom zoom_;
  // Calls after a pause (a new search) begin a frame of their own, so a search shorter than a frame lets
  // nothing in.
  FrameThrottle eventFrames_{true};
};

}  // namespace kvx::qt
