// qt_binding.h: one window's controls mirrored to Qt widgets, and the widgets' events raised on the controls.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "controls/controls.h"
#include "platform/qt/bound_windows.h"
#include "platform/qt/control_views.h"
#include "platform/qt/frame_throttle.h"
#include "platform/qt/qt_text.h"

namespace kvx::qt {

// Binds one window to one fixed-size top-level widget with one view (a child widget) per control. Changes
// the model makes are queued and pushed when control returns to the event loop, at every Yield and on
// Refresh().
class QtBinding : public QObject, public ControlObserver, public EventRaiser, public BoundWindow {
 public:
  QtBinding(BoundWindows& registry, Window& window);
  ~QtBinding() override;
  QtBinding(const QtBinding&) = delete;
  QtBinding& operator=(const QtBinding&) = delete;

  Window& ModelWindow() const { return window_; }
  QWidget* TopWidget() const { return top_.get(); }
  // The widget that shows the control (for a check box, the box itself), or nullptr.
  // Builds the window's widgets first, where it has not been shown yet.
  QWidget* WidgetOf(const Control& control);

  // Pushes every queued change to the widgets.
  void Sync() override;
  void HideWidget() override;
  // Brings the window's size and every widget to the windows' zoom, as it now is.
  void Rescale() override;

  void Changed(Control& control) override;
  void Repaint(Control& control) override;
  void Focus(Control& control) override;
  void WindowChanged(Window& window) override;

  // Runs an event handler of the model: no exception ever passes into Qt.
  void Raise(const std::function<void()>& event) override;

  // How many paints Refresh() has done, each of every control owed one (the rest were coalesced), for tests.
  std::uint64_t Paints() const { return paints_; }

 private:
  struct Bound {
    std::unique_ptr<ControlView> view;
    bool paintPending = false;
  };

  Bound& Entry(const Control& control);
  void Build();
  void PaintPending();
  void PostSync();
  // Gives the focus to the control the model focused last, when a move is owed.
  void MoveFocus();
  void ShowWindow();
  // Moves a window that has grown back inside the screen, as far as it fits there.
  void KeepOnScreen(QSize frame);

  BoundWindows& registry_;
  Window& window_;
  std::unique_ptr<QWidget> top_;
  // Raises the window's KeyDown for the keys pressed in it.
  std::unique_ptr<QObject> keys_;
  std::vector<Bound> bound_;
  std::unordered_map<const QWidget*, Control*> byWidget_;
  const Control* lastControl_ = nullptr;
  Bound* lastBound_ = nullptr;

  std::vector<Control*> queue_;
  bool syncPosted_ = false;
  bool built_ = false;
  bool focusOwed_ = false;
  bool centred_ = false;
  std::uint64_t frontSeen_ = 0;

  // Refresh() coalescing: the controls owed a paint, painted once a frame of a burst, and at the latest by
  // the timer when the burst ends.
  QTimer paintTimer_;
  FrameThrottle paintFrames_{false};
  std::vector<Bound*> pending_;
  std::uint64_t paints_ = 0;
};

// Binds every window, in order; the bindings must be destroyed before the windows.
std::vector<std::unique_ptr<QtBinding>> BindAll(BoundWindows& bound, const std::vector<Window*>& windows);

}  // namespace kvx::qt
