// main.cpp: the desktop program: the Qt application, the Qt platform, one Program and the event loop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <iostream>

#include "app/command_line.h"
#include "platform/qt/fonts_ahead.h"
#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "program/program.h"
#include "storage/temporaries.h"

namespace {

// Whether the window would go to an X or Wayland display and none is set. Qt would end such a start with an
// abort and a page about its plugins; a person needs one line. The window system is the -platform argument's,
// else QT_QPA_PLATFORM's, else the default, which needs a display (a list such as "wayland;xcb" counts by its
// first).
bool NoDisplay(int argc, char* argv[]) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  std::string_view platform;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") platform = argv[i + 1];
  }
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (platform.empty() && chosen) platform = chosen;
  if (!platform.empty() && !platform.starts_with("xcb") && !platform.starts_with("wayland")) return false;
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return !set("DISPLAY") && !set("WAYLAND_DISPLAY");
#else
  (void)argc;
  (void)argv;
  return false;
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  // Its version and its usage need no display.
  if (const auto answered = kvx::app::AnswerCommandLine(argc, argv, std::cout)) return *answered;

  if (NoDisplay(argc, argv)) {
    std::fputs(
        "kvx-sudoku: there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are empty): "
        "start "
        "it from a desktop session, or on a virtual display with xvfb-run -a before the command, as in "
        "xvfb-run -a kvx-sudoku\n",
        stderr);
    return 1;
  }

  // The host's fonts are read while the application connects to the display and the program is made.
  kvx::qt::FontsAhead fonts;
  QApplication app(argc, argv);
  fonts.ApplicationMade();
  // The windows' colours are the program's own, so one style that honours them everywhere.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setWindowIcon(QIcon(":/kvx-sudoku.png"));
  // The desktop finds the window's entry, and so its name and icon, by this id.
  QGuiApplication::setDesktopFileName(KVX_APP_ID);
  // The program's windows end it only through the main window's Unload.
  QApplication::setQuitOnLastWindowClosed(false);

  // A run ended by a signal leaves the records of a paused search, and every file it writes, whole.
  kvx::RemoveTemporariesOnSignals();
  kvx::qt::QtPlatform platform;
  // The windows open at the zoom the person chose last.
  platform.WindowZoom().Restore();
  kvx::Program program(platform);
  fonts.Wait();
  const auto bindings = kvx::qt::BindAll(platform, program.Windows());
  program.Load();
  program.StartUp();
  program.ShowMainWindow();
  if (platform.Ended()) return 0;
  return QApplication::exec();
}
