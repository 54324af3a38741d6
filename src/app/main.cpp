// main.cpp: the desktop program: the Qt application, the Qt platform, one Program and the event loop.
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <iostream>

#include "app/command_line.h"
#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "platform/temporaries.h"
#include "program/program.h"

int main(int argc, char* argv[]) {
  // Its version and its usage need no display.
  if (const auto answered = kvx::app::AnswerCommandLine(argc, argv, std::cout)) return *answered;
  QApplication app(argc, argv);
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
  kvx::Program program(platform);
  const auto bindings = kvx::qt::BindAll(platform, program.Windows());
  program.Load();
  program.StartUp();
  program.main.Show();
  if (platform.Ended()) return 0;
  return QApplication::exec();
}
