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

#include "platform/controls.h"

namespace kvx::qt {

class QtPlatform;
class ControlView;

// Twips to pixels at 96 dots per inch; Qt scales pixels further on high-dpi screens.
constexpr int Pixels(int twips) {
  return (twips + 7) / 15;
}

inline QColor ToQt(Colour c) {
  return QColor(c.r, c.g, c.b);
}
inline QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}
// A file or folder name as Qt shows it: the bytes the file system holds, decoded as Qt decodes file names.
// Shown only: a name that is not UTF-8 does not come back from it, so the bytes travel beside it.
inline QString NameToQt(const std::string& name) {
  return QFile::decodeName(QByteArray::fromStdString(name));
}

// Binds one window to one fixed-size top-level widget with one view (a child widget) per control. Changes
// the model makes are queued and pushed when control returns to the event loop, at every Yield and on
// Refresh().
class QtBinding : public QObject, public ControlObserver {
 public:
  QtBinding(QtPlatform& platform, Window& window);
  ~QtBinding() override;
  QtBinding(const QtBinding&) = delete;
  QtBinding& operator=(const QtBinding&) = delete;

  Window& ModelWindow() const { return window_; }
  QWidget* TopWidget() const { return top_.get(); }
  // The widget that shows the control (for a check box, the box itself), or nullptr.
  QWidget* WidgetOf(const Control& control) const;

  // Pushes every queued change to the widgets.
  void Sync();
  void HideWidget();

  void Changed(Control& control) override;
  void Repaint(Control& control) override;
  void Focus(Control& control) override;
  void WindowChanged(Window& window) override;

  // Runs an event handler of the model: no exception ever passes into Qt.
  void Raise(const std::function<void()>& event);

  // How many paints Refresh() has done, each of every control owed one (the rest were coalesced), for tests.
  std::uint64_t Paints() const { return paints_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Bound {
    std::unique_ptr<ControlView> view;
    bool paintPending = false;
  };

  Bound& Entry(const Control& control);
  void Build();
  void PaintPending();
  void PostSync();
  void ShowWindow();

  QtPlatform& platform_;
  Window& window_;
  std::unique_ptr<QWidget> top_;
  std::vector<Bound> bound_;
  std::unordered_map<const QWidget*, Control*> byWidget_;
  const Control* lastControl_ = nullptr;
  Bound* lastBound_ = nullptr;

  std::vector<Control*> queue_;
  bool syncPosted_ = false;
  bool centred_ = false;
  std::uint64_t frontSeen_ = 0;

  // Refresh() coalescing: the clock is read once every clockEvery_ calls of a burst.
  QTimer paintTimer_;
  int clockEvery_ = 64;
  int callsToClock_ = 0;
  Clock::time_point lastClockRead_{};
  // The controls owed a paint, and since when the first of them is.
  std::vector<Bound*> pending_;
  Clock::time_point frameOwedSince_{};
  std::uint64_t paints_ = 0;
};

// Binds every window, in order; the bindings must be destroyed before the windows.
std::vector<std::unique_ptr<QtBinding>> BindAll(QtPlatform& platform, const std::vector<Window*>& windows);

}  // namespace kvx::qt
