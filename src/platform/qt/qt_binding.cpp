// qt_binding.cpp: one window's widget and its controls' views, the deferred push of model changes to them,
// the coalescing of Refresh(), the focus, and the window's showing, centring and raising.
#include "platform/qt/qt_binding.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

#include "base/errors.h"
#include "platform/qt/widgets.h"

namespace kvx::qt {

namespace {

class TopLevel : public QWidget {
 public:
  std::function<void()> onClose;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (onClose) onClose();
  }
};

// Whether the widget, or one it lies in, is a box a person types text into: the arrows, Delete, Backspace and
// Ctrl+Z there are the box's own.
bool EditsText(const QWidget* widget) {
  for (; widget != nullptr && !widget->isWindow(); widget = widget->parentWidget()) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
        qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)) {
      return true;
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget); combo && combo->isEditable()) return true;
  }
  return false;
}

// The code a window's KeyDown is told of: the arrows, Delete and Backspace, and a letter held with Ctrl; 0
// for every other key, which goes to the widget as it comes.
int KeyCode(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Delete: return key::Delete;
    case Qt::Key_Backspace: return key::Back;
    default: break;
  }
  if ((event.modifiers() & Qt::ControlModifier) && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
    return event.key() - Qt::Key_A + 'A';
  return 0;
}

int ShiftBits(Qt::KeyboardModifiers modifiers) {
  return ((modifiers & Qt::ShiftModifier) ? key::ShiftMask : 0) |
         ((modifiers & Qt::ControlModifier) ? key::CtrlMask : 0) |
         ((modifiers & Qt::AltModifier) ? key::AltMask : 0);
}

// Sees every key pressed in one window before the widget with the focus does, as a window that previews its
// keys, and eats those its KeyDown consumed.
class WindowKeys : public QObject {
 public:
  WindowKeys(QWidget& top, Window& window, EventRaiser& raiser)
      : top_(top), window_(window), raiser_(raiser) {
    qApp->installEventFilter(this);
  }
  ~WindowKeys() override { qApp->removeEventFilter(this); }
  WindowKeys(const WindowKeys&) = delete;
  WindowKeys& operator=(const WindowKeys&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !window_.KeyDown || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A key goes first to the widget with the focus, then up its parents while none takes it: only its first
    // stop is seen here.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : widget->window();
    if (widget != first || widget->window() != &top_ || EditsText(widget)) return false;
    const auto& press = *static_cast<QKeyEvent*>(event);
    const int code = KeyCode(press);
    if (code == 0) return false;
    int left = code;
    raiser_.Raise([this, &left, &press] { left = window_.RaiseKeyDown(left, ShiftBits(press.modifiers())); });
    return left == 0;
  }

 private:
  QWidget& top_;
  Window& window_;
  EventRaiser& raiser_;
};

}  // namespace

QtBinding::QtBinding(BoundWindows& registry, Window& window)
    : registry_(registry), window_(window), top_(std::make_unique<TopLevel>()) {
  auto* top = static_cast<TopLevel*>(top_.get());
  top->setWindowTitle(ToQt(window_.Caption()));
  // The window whose closing ends the program may be minimised; the secondary windows have no such button.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
  if (window_.Unload) flags |= Qt::WindowMinimizeButtonHint;
  top->setWindowFlags(flags);
  const Zoom& zoom = registry_.WindowZoom();
  top->setFixedSize(zoom.Pixels(window_.Width()), zoom.Pixels(window_.Height()));
  AddZoomKeys(top, [this](ZoomStep step) { registry_.ZoomWindows(step); });
  top->onClose = [this] {
    if (window_.Unload) {
      Raise(window_.Unload);
    } else {
      window_.Hide();
    }
  };
  // A window that starts hidden gets its widgets when it is first shown: a start-up shows only the main one.
  if (window_.Visible()) Build();
  keys_ = std::make_unique<WindowKeys>(*top_, window_, *this);
  window_.SetObserver(this);
  registry_.Register(this);
  paintTimer_.setSingleShot(true);
  // At most one paint a control a frame; the last state is painted once it has passed.
  paintTimer_.setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(FrameThrottle::kFrame));
  QObject::connect(&paintTimer_, &QTimer::timeout, this, [this] { PaintPending(); });
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    auto it = byWidget_.find(now);
    // A choices box's editor, made when the box is first reached, stands for the box.
    if (it == byWidget_.end() && now != nullptr && dynamic_cast<TextArea*>(now->parentWidget()) != nullptr)
      it = byWidget_.find(now->parentWidget());
    if (it != byWidget_.end()) window_.FocusMovedTo(it->second);
  });
}

QtBinding::~QtBinding() {
  registry_.Unregister(this);
  window_.SetObserver(nullptr);
  // The widgets go first, while everything their signals reach is still alive, and with those signals quiet.
  QObject::disconnect(qApp, nullptr, this, nullptr);
  keys_.reset();
  for (const Bound& bound : bound_) {
    bound.view->Widget()->blockSignals(true);
    if (QWidget* focusable = bound.view->Focusable()) focusable->blockSignals(true);
  }
  top_.reset();
}

std::vector<std::unique_ptr<QtBinding>> BindAll(BoundWindows& bound, const std::vector<Window*>& windows) {
  std::vector<std::unique_ptr<QtBinding>> bindings;
  for (Window* window : windows) bindings.push_back(std::make_unique<QtBinding>(bound, *window));
  return bindings;
}

QWidget* QtBinding::WidgetOf(const Control& control) {
  if (&control.Owner() != &window_) return nullptr;
  Build();
  const ControlView& view = *bound_[control.Order()].view;
  return view.Focusable() ? view.Focusable() : view.Widget();
}

QtBinding::Bound& QtBinding::Entry(const Control& control) {
  if (&control == lastControl_) return *lastBound_;
  lastControl_ = &control;
  lastBound_ = &bound_[control.Order()];
  return *lastBound_;
}

void QtBinding::Build() {
  if (built_) return;
  built_ = true;
  // What the model changed meanwhile is in the state each view is first pushed with.
  queue_.clear();
  bound_.reserve(window_.Controls().size());
  for (Control* control : window_.Controls()) {
    ControlView& view =
        *bound_.emplace_back(Bound{MakeView(*control, top_.get(), *this, registry_.WindowZoom())}).view;
    byWidget_[view.Widget()] = control;
    if (view.Focusable()) byWidget_[view.Focusable()] = control;
    view.Push();
  }
  // The focus the model gave a control before there were widgets.
  if (Control* focused = window_.Focused()) {
    if (QWidget* focusable = bound_[focused->Order()].view->Focusable())
      focusable->setFocus(Qt::OtherFocusReason);
  }
  WindowChanged(window_);
}

void QtBinding::Sync() {
  std::vector<Control*> pending;
  pending.swap(queue_);
  for (Control* control : pending) {
    if (control->Dirty()) Entry(*control).view->Push();
  }
  MoveFocus();
}

void QtBinding::HideWidget() {
  top_->hide();
}

void QtBinding::Rescale() {
  const Zoom& zoom = registry_.WindowZoom();
  const QSize frame = top_->frameGeometry().size() - top_->size();
  top_->setFixedSize(zoom.Pixels(window_.Width()), zoom.Pixels(window_.Height()));
  if (!built_) return;
  // Each view's look includes the zoom, so every one of them is pushed whole.
  for (const Bound& bound : bound_) bound.view->Push();
  if (top_->isVisible()) KeepOnScreen(top_->size() + frame);
}

void QtBinding::KeepOnScreen(QSize frame) {
  const QScreen* screen = top_->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QPoint at = top_->pos();
  const QPoint inside(std::max(area.left(), std::min(at.x(), area.left() + area.width() - frame.width())),
                      std::max(area.top(), std::min(at.y(), area.top() + area.height() - frame.height())));
  if (inside != at) top_->move(inside);
}

void QtBinding::PostSync() {
  if (syncPosted_) return;
  syncPosted_ = true;
  QTimer::singleShot(0, this, [this] {
    syncPosted_ = false;
    // Control is back at the event loop: whatever runs next starts afresh. A paint owed since before is
    // made here, not in the middle of the next handler, whose own frame begins with its first refresh.
    registry_.EventLoopRan();
    Sync();
    PaintPending();
    paintTimer_.stop();
  });
}

void QtBinding::Changed(Control& control) {
  if (!built_) return;
  queue_.push_back(&control);
  PostSync();
}

void QtBinding::Repaint(Control& control) {
  if (!built_) return;
  Bound& bound = Entry(control);
  if (!bound.paintPending) {
    bound.paintPending = true;
    pending_.push_back(&bound);
    if (pending_.size() == 1) {
      // A paint is owed from now on and comes within a frame, for every control refreshed meanwhile: a
      // burst of refreshes costs one paint a frame, and one shorter than a frame only the last state's, by
      // the timer or by a later refresh.
      paintFrames_.Begin();
      if (!paintTimer_.isActive()) paintTimer_.start();
      return;
    }
  }
  if (paintFrames_.Due()) PaintPending();
}

void QtBinding::PaintPending() {
  if (pending_.empty()) return;
  // Every control owed a paint, brought up to date, then painted in one pass over their places.
  QRegion owed;
  for (Bound* bound : pending_) {
    ControlView& view = *bound->view;
    if (view.Model().Dirty()) view.Push();
    owed += view.Widget()->geometry();
    bound->paintPending = false;
  }
  pending_.clear();
  top_->repaint(owed);
  ++paints_;
}

void QtBinding::Focus(Control&) {
  if (!built_) return;
  // No key reaches a widget before control is back at the event loop: the focus moves there, once, to the
  // control the model names last, so a solve's focus moves cost no widget work.
  focusOwed_ = true;
  PostSync();
}

void QtBinding::MoveFocus() {
  if (!focusOwed_) return;
  focusOwed_ = false;
  Control* control = window_.Focused();
  if (control == nullptr) return;
  // The control may have just been shown: its widget must be visible before it can take the focus.
  ControlView& view = *Entry(*control).view;
  if (control->Dirty()) view.Push();
  if (view.Focusable()) view.Focusable()->setFocus(Qt::OtherFocusReason);
}

void QtBinding::ShowWindow() {
  Sync();
  if (!centred_) {
    centred_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      top_->move(screen->availableGeometry().center() - top_->rect().center());
    }
  }
  top_->show();
}

void QtBinding::WindowChanged(Window& window) {
  if (!built_) {
    if (!window.Visible()) return;
    // Building brings the window up to date, shown included.
    Build();
    return;
  }
  if (window.BackColour()) {
    QPalette palette = top_->palette();
    palette.setColor(QPalette::Window, ToQt(*window.BackColour()));
    top_->setPalette(palette);
    top_->setAutoFillBackground(true);
  }
  if (!window.Visible()) {
    top_->hide();
    return;
  }
  if (!top_->isVisible()) ShowWindow();
  if (window.FrontRequests() != frontSeen_) {
    frontSeen_ = window.FrontRequests();
    top_->raise();
    top_->activateWindow();
  }
}

void QtBinding::Raise(const std::function<void()>& event) {
  try {
    event();
  } catch (const ProgramEnded&) {
  } catch (const RunTimeError& error) {
    QMessageBox::critical(top_.get(), "Sudoku",
                          QString("Error number %1: %2").arg(error.number).arg(ToQt(error.description)));
  } catch (const std::exception& error) {
    QMessageBox::critical(top_.get(), "Sudoku", ToQt(error.what()));
  } catch (...) {
    QMessageBox::critical(top_.get(), "Sudoku", "An unexpected error stopped this action.");
  }
}

}  // namespace kvx::qt
