// qt_platform.cpp: the platform on a Qt desktop: its questions answered in advance or shown, the working
// folder, and the event loop run while a step pause waits and while a search goes on.
#include "platform/qt/qt_platform.h"

#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QDateTime>
#include <QLocale>

#include "base/errors.h"
#include "storage/utf8_paths.h"

namespace kvx::qt {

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
  auto dialog = MakeMessageDialog(text, icon, buttons, QApplication::activeWindow(), WindowZoom());
  return ExecMessageDialog(*dialog);
}

void QtPlatform::ShowMessage(std::string_view text, MessageKind kind) {
  std::optional<Answer> inAdvance;
  if (acknowledgements_ > 0) {
    --acknowledgements_;
    inAdvance = Answer::Yes;
  }
  Exec(text, MessageIcon(kind), QMessageBox::Ok, inAdvance);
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
      Exec(text, MessageIcon(icon),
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
  if (!editors_.Start(path, window)) RaiseEditorFailed(path);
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
  if (!EventsDue()) return;
  SyncAll();
  // Paints, timers and a close from the title bar; a click or a key waits for the search to end.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (ended_) throw ProgramEnded{};
}

void QtPlatform::EndProgram() {
  ended_ = true;
  HideAll();
  QCoreApplication::quit();
}

}  // namespace kvx::qt
