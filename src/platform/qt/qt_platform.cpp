// qt_platform.cpp: message boxes, the editor, the working folder and the step-mode wait on a Qt desktop.
#include "platform/qt/qt_platform.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "base/errors.h"
#include "platform/qt/qt_binding.h"
#include "storage/utf8_paths.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h keeps an old Yield() macro, which would swallow the name of the platform's own Yield.
#undef Yield
#endif

namespace kvx::qt {

namespace {

constexpr const char* kTitle = "Sudoku";
// A text taller than this share of the screen goes into the scrolling dialog.
constexpr double kTallShare = 0.6;

QMessageBox::Icon IconFor(MessageKind kind) {
  switch (kind) {
    case MessageKind::Plain: return QMessageBox::NoIcon;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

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

int QtPlatform::Exec(std::string_view text, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                     std::optional<Answer> inAdvance) {
  // A box answered in advance is never shown, so the window need not be brought up to date for it.
  if (inAdvance) {
    answered_.emplace_back(text);
    switch (*inAdvance) {
      case Answer::Yes: return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
      case Answer::No: return QMessageBox::No;
      case Answer::Retry: return QMessageBox::Retry;
      case Answer::Cancel: return QMessageBox::Cancel;
    }
  }
  SyncAll();
  auto dialog = MakeMessageDialog(text, icon, buttons, QApplication::activeWindow(), zoom_);
  const KeysOnRelease keys(*dialog);
  return dialog->exec();
}

void QtPlatform::ShowMessage(std::string_view text, MessageKind kind) {
  std::optional<Answer> inAdvance;
  if (acknowledgements_ > 0) {
    --acknowledgements_;
    inAdvance = Answer::Yes;
  }
  Exec(text, IconFor(kind), QMessageBox::Ok, inAdvance);
}

Answer QtPlatform::Ask(Question question, std::string_view text, Buttons buttons, MessageKind icon) {
  std::optional<Answer> inAdvance;
  if (const auto waiting = inAdvance_.find(question);
      waiting != inAdvance_.end() && !waiting->second.empty()) {
    inAdvance = waiting->second.front();
    waiting->second.pop_front();
  }
  const bool yesNo = buttons == Buttons::YesNo;
  const int pressed =
      Exec(text, IconFor(icon),
           yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Retry | QMessageBox::Cancel, inAdvance);
  // Closing the box from its title bar counts as the refusing button.
  if (yesNo) return pressed == QMessageBox::Yes ? Answer::Yes : Answer::No;
  return pressed == QMessageBox::Retry ? Answer::Retry : Answer::Cancel;
}

std::string QtPlatform::SystemDateTimeText(const DateTime& when) {
  const QDateTime moment(QDate(when.year, when.month, when.day), QTime(when.hour, when.minute, when.second));
  return QLocale::system().toString(moment, QLocale::ShortFormat).toStdString();
}

void QtPlatform::Beep() {
  QApplication::beep();
}

void QtPlatform::OpenInEditor(const std::string& path, EditorWindow window) {
  // The path's bytes as the file system has them, and as Qt reads a file name.
  std::error_code ec;
  const std::string full = Utf8Text(std::filesystem::absolute(Utf8Path(path), ec));
  const QString absolute = QDir::toNativeSeparators(NameToQt(full));
  // The host's editor for text files, started on the path as one argument: no shell ever reads the name.
  auto editor = std::make_unique<QProcess>();
#if defined(Q_OS_WIN)
  editor->setProgram("notepad.exe");
  editor->setArguments({absolute});
  if (window == EditorWindow::Maximised) {
    editor->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* arguments) {
      arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
      arguments->startupInfo->wShowWindow = SW_SHOWMAXIMIZED;
    });
  }
#elif defined(Q_OS_MACOS)
  editor->setProgram("open");
  editor->setArguments({"-t", absolute});
#else
  // The desktop's opener picks the editor; it has no say over the editor's window.
  editor->setProgram("xdg-open");
  editor->setArguments({absolute});
  if (QFile::encodeName(absolute).toStdString() != full) {
    // A name that is not UTF-8 does not come back whole from the argument's text: the opener is started on
    // the name's own bytes instead, still as its one argument.
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty()) {
      RaiseEditorFailed(path);
      return;
    }
    auto arguments = std::make_shared<std::vector<std::string> >(
        std::vector<std::string>{QFile::encodeName(opener).toStdString(), full});
    editor->setChildProcessModifier([arguments] {
      char* argv[] = {(*arguments)[0].data(), (*arguments)[1].data(), nullptr};
      ::execv(argv[0], argv);
      ::_exit(127);
    });
  }
#endif
  (void)window;
  // What the opener or the editor prints is the program's own output, and neither reads anything: either
  // may outlive the program.
  editor->setProcessChannelMode(QProcess::ForwardedChannels);
  editor->setStandardInputFile(QProcess::nullDevice());
  QProcess* started = editor.get();
  // The opener's end is watched from the event loop, so the window goes on meanwhile: an opener that ends
  // in failure (xdg-open's 3 where no application opens text files) could not open the file.
  QObject::connect(started, &QProcess::finished, started,
                   [this, started, path](int exitCode, QProcess::ExitStatus status) {
                     const auto it = std::find_if(editors_.begin(), editors_.end(),
                                                  [started](const auto& e) { return e.get() == started; });
                     if (it != editors_.end()) {
                       (void)it->release();
                       editors_.erase(it);
                       started->deleteLater();
                     }
                     if ((status != QProcess::NormalExit || exitCode != 0) && !ended_)
                       RaiseEditorFailed(path);
                   });
  editor->start();
  if (!editor->waitForStarted()) {
    // No such program on the PATH, or one that cannot be run.
    RaiseEditorFailed(path);
    return;
  }
  editors_.push_back(std::move(editor));
}

QtPlatform::~QtPlatform() {
  // An editor still open when the program ends stays open: destroying its QProcess would kill it.
  for (auto& editor : editors_) {
    if (editor->state() != QProcess::NotRunning) (void)editor.release();
  }
}

std::string QtPlatform::CurrentFolder() {
  // The folder's bytes, which a name that is not UTF-8 would lose on its way through text.
  std::error_code ec;
  return Utf8Text(std::filesystem::current_path(ec));
}

void QtPlatform::Yield() {
  if (ended_) throw ProgramEnded{};
  SyncAll();
  // Sleeps until the next event rather than spinning while a step pause waits.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (ended_) throw ProgramEnded{};
}

void QtPlatform::KeepResponsive() {
  if (ended_) throw ProgramEnded{};
  if (!eventFrames_.Due()) return;
  SyncAll();
  // Paints, timers and a close from the title bar; a click or a key waits for the search to end.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (ended_) throw ProgramEnded{};
}

void QtPlatform::EndProgram() {
  ended_ = true;
  for (QtBinding* binding : bindings_) binding->HideWidget();
  QCoreApplication::quit();
}

void QtPlatform::Register(QtBinding* binding) {
  bindings_.push_back(binding);
}

void QtPlatform::Unregister(QtBinding* binding) {
  std::erase(bindings_, binding);
}

void QtPlatform::SyncAll() {
  for (QtBinding* binding : bindings_) binding->Sync();
}

void QtPlatform::ZoomWindows(ZoomStep step) {
  if (!zoom_.Take(step)) return;
  for (QtBinding* binding : bindings_) binding->Rescale();
}

}  // namespace kvx::qt
