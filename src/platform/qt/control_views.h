// control_views.h: one view per kind of control: the widget that shows it, the widget's events raised on the
// control, and the control's state pushed to the widget.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QWidget>

#include "controls/controls.h"
#include "platform/qt/zoom.h"

namespace kvx::qt {

// Where the views' widgets raise the events of their controls: the binding runs each handler, keeping
// every exception out of Qt.
class EventRaiser {
 public:
  virtual void Raise(const std::function<void()>& event) = 0;

 protected:
  ~EventRaiser() = default;
};

// What every view does: it builds its widget once, connects the widget's events to the control's, and
// brings the widget up to date with the control when the binding pushes it.
class ControlView {
 public:
  virtual ~ControlView() = default;
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  Control& Model() const { return control_; }
  // The widget placed at the control's place; owned by the window's widget.
  QWidget* Widget() const { return placed_; }
  // The widget that takes the focus (for a check box, the box itself), or nullptr.
  QWidget* Focusable() const { return focusable_; }

  // Brings the widget up to date with the control and leaves the control clean. The widget's signals are
  // quiet meanwhile, so a change the model made is never raised a second time.
  void Push();

 protected:
  ControlView(Control& control, EventRaiser& raiser) : control_(control), raiser_(raiser) {}
  // Each view's constructor hands over the widget it built; a widget that takes the focus takes it itself
  // unless another one is named.
  void Place(QWidget* widget, QWidget* focusable = nullptr);
  // Runs a handler of the model through the binding, which keeps every exception out of Qt.
  void Raise(const std::function<void()>& event);
  // Raises the control's Click and DblClick for a person's clicks and double-clicks on widget.
  void RaiseClicks(QWidget* widget);
  // Raises the control's KeyPress for the keys pressed in widget; a handler that sets the key to 0 eats it.
  void RaiseKeyPresses(QWidget* widget);
  // The windows' zoom, which every place, size, font and border of the widget follows.
  const Zoom& WindowZoom() const { return *zoom_; }

  virtual void PushGeometry();
  virtual void PushState() = 0;
  // What of the control's own state, beyond what every control has, changes how its widget looks; views
  // whose state is all in what every control has say 0. A view that cannot tell says nothing, and is pushed
  // whole each time.
  virtual std::optional<std::uint64_t> OwnState() const { return std::nullopt; }

 private:
  // What a widget shows of its control, as it was last pushed: a push whose look is unchanged touches no
  // widget property but the tool tip, so a search that changes tool tips costs no repaint.
  struct Look {
    std::optional<Colour> back;
    Colour fore;
    Font font;
    Align align;
    bool wordWrap;
    bool visible;
    int left, top, width, height;
    std::string caption;
    std::uint64_t own;
    int zoom;
    friend bool operator==(const Look&, const Look&) = default;
  };

  friend std::unique_ptr<ControlView> MakeView(Control&, QWidget*, EventRaiser&, const Zoom&);

  Control& control_;
  EventRaiser& raiser_;
  const Zoom* zoom_ = nullptr;
  QWidget* placed_ = nullptr;
  QWidget* focusable_ = nullptr;
  std::optional<Look> pushed_;
  std::string pushedTip_;
};

// The view of the control's kind, its widget a child of parent, placed and sized at the zoom.
std::unique_ptr<ControlView> MakeView(Control& control, QWidget* parent, EventRaiser& raiser,
                                      const Zoom& zoom);

}  // namespace kvx::qt
