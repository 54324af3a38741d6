// editor_launcher.cpp: notepad.exe on Windows, the desktop's opener elsewhere, never through a shell.
#include "platform/qt/editor_launcher.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/qt/qt_text.h"
#include "storage/utf8_paths.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace kvx::qt {

bool EditorLauncher::Start(const std::string& path, EditorWindow window) {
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
    if (opener.isEmpty()) return false;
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
                     if (status != QProcess::NormalExit || exitCode != 0) endedInFailure_(path);
                   });
  editor->start();
  // No such program on the PATH, or one that cannot be run.
  if (!editor->waitForStarted()) return false;
  editors_.push_back(std::move(editor));
  return true;
}

EditorLauncher::~EditorLauncher() {
  // An editor still open when the program ends stays open: destroying its QProcess would kill it.
  for (auto& editor : editors_) {
    if (editor->state() != QProcess::NotRunning) (void)editor.release();
  }
}

}  // namespace kvx::qt
