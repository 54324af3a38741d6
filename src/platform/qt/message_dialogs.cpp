// message_dialogs.cpp: message boxes, the scrolling dialog of a tall text, and keys that act when let go.
#include "platform/qt/message_dialogs.h"

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"

namespace kvx::qt {

namespace {

constexpr const char* kTitle = "Sudoku";
// A text taller than this share of the screen goes into the scrolling dialog.
constexpr double kTallShare = 0.6;

QRect ScreenArea(QWidget* parent) {
  QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QPixmap StandardPixmap(QMessageBox::Icon icon, QWidget* widget) {
  QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
  switch (icon) {
    case QMessageBox::Warning: pixmap = QStyle::SP_MessageBoxWarning; break;
    case QMessageBox::Critical: pixmap = QStyle::SP_MessageBoxCritical; break;
    case QMessageBox::Question: pixmap = QStyle::SP_MessageBoxQuestion; break;
    default: break;
  }
  const int size = widget->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, widget);
  return widget->style()->standardIcon(pixmap, nullptr, widget).pixmap(size, size);
}

// The message in a read-only text area that scrolls, with the icon and the buttons of a message box.
std::unique_ptr<QDialog> MakeScrollingDialog(const QString& text, QMessageBox::Icon icon,
                                             QMessageBox::StandardButtons buttons, QWidget* parent,
                                             const Zoom& zoom) {
  auto dialog = std::make_unique<QDialog>(parent);
  dialog->setWindowTitle(kTitle);
  if (zoom.Percent() != 100) dialog->setFont(zoom.Font(dialog->font()));
  auto* layout = new QVBoxLayout(dialog.get());
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  if (icon != QMessageBox::NoIcon) {
    auto* iconLabel = new QLabel(dialog.get());
    iconLabel->setPixmap(StandardPixmap(icon, iconLabel));
    iconLabel->setAlignment(Qt::AlignTop);
    row->addWidget(iconLabel);
  }
  auto* area = new QPlainTextEdit(dialog.get());
  area->setObjectName("messageText");
  area->setReadOnly(true);
  area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  area->setPlainText(text);
  row->addWidget(area, 1);
  auto* box =
      new QDialogButtonBox(QDialogButtonBox::StandardButtons(static_cast<int>(buttons)), dialog.get());
  layout->addWidget(box);
  QDialog* raw = dialog.get();
  QObject::connect(box, &QDialogButtonBox::clicked, raw,
                   [raw, box](QAbstractButton* b) { raw->done(static_cast<int>(box->standardButton(b))); });
  if (QPushButton* first =
          box->buttons().isEmpty() ? nullptr : qobject_cast<QPushButton*>(box->buttons().first())) {
    first->setDefault(true);
  }

  // As wide as the longest line needs and as tall as the screen allows.
  const QRect screen = ScreenArea(parent);
  const QFontMetrics metrics(area->font());
  int widest = 0;
  for (const QString& line : text.split('\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  const int width = std::clamp(widest + zoom.Scaled(80), zoom.Scaled(360), screen.width() * 8 / 10);
  const int height = screen.height() * 7 / 10;
  dialog->resize(width, height);
  dialog->setMaximumSize(screen.width() * 9 / 10, screen.height() * 9 / 10);
  return dialog;
}

// While a message box is up, a key acts on it when it is let go, not when it goes down. A box that closed on
// the press would leave the key's release to whichever window has the focus next, or to none: a key sent to
// the box's own window by a script or an assistive tool then stays down for the window system, which repeats
// it into every later box, answering each the moment it shows. A key that went down before the box appeared,
// and the repeats of a held key, answer nothing.
class KeysOnRelease : public QObject {
 public:
  explicit KeysOnRelease(QDialog& dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
  ~KeysOnRelease() override { qApp->removeEventFilter(this); }
  KeysOnRelease(const KeysOnRelease&) = delete;
  KeysOnRelease& operator=(const KeysOnRelease&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (resending_ || (type != QEvent::KeyPress && type != QEvent::KeyRelease)) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != &dialog_ && !dialog_.isAncestorOf(widget))) return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.isAutoRepeat()) return true;
    if (type == QEvent::KeyPress) {
      held_.reset(key.clone());
      return true;
    }
    if (!held_ || held_->key() != key.key()) return true;
    // The press now, to the widget that has the focus, then its release.
    const std::unique_ptr<QKeyEvent> press = std::move(held_);
    resending_ = true;
    QCoreApplication::sendEvent(widget, press.get());
    resending_ = false;
    return false;
  }

 private:
  QDialog& dialog_;
  std::unique_ptr<QKeyEvent> held_;
  bool resending_ = false;
};

}  // namespace

QMessageBox::Icon MessageIcon(MessageKind kind) {
  switch (kind) {
    case MessageKind::Plain: return QMessageBox::NoIcon;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

std::unique_ptr<QDialog> MakeMessageDialog(std::string_view text, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons, QWidget* parent,
                                           const Zoom& zoom) {
  const QString shown = DisplayText(text);
  const QRect screen = ScreenArea(parent);
  const QFont font = zoom.Font(QApplication::font("QMessageBox"));
  const QFontMetrics metrics(font);
  // A message box wraps its text at about this width; a summary may be one line of thousands of numbers.
  const int boxTextWidth = zoom.Scaled(500);
  const QRect needed = metrics.boundingRect(QRect(0, 0, boxTextWidth, 1 << 20), Qt::TextWordWrap, shown);
  if (needed.height() > screen.height() * kTallShare || needed.width() > screen.width() * kTallShare) {
    return MakeScrollingDialog(shown, icon, buttons, parent, zoom);
  }
  auto box = std::make_unique<QMessageBox>(icon, kTitle, shown, buttons, parent);
  box->setTextFormat(Qt::PlainText);
  if (zoom.Percent() != 100) box->setFont(font);
  return box;
}

int ExecMessageDialog(QDialog& dialog) {
  const KeysOnRelease keys(dialog);
  return dialog.exec();
}

}  // namespace kvx::qt
