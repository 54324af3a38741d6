// main.cpp: the desktop program: the Qt application, the Qt platform, one Program and the event loop.
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "program/program.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The windows' colours are the program's own, so one style that honours them everywhere.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setWindowIcon(QIcon(":/kvx-sudoku.png"));
  // The program's windows end it only through the main window's Unload.
  QApplication::setQuitOnLastWindowClosed(false);

  kvx::qt::QtPlatform platform;
  kvx::Program program(platform);
  const auto bindings = kvx::qt::BindAll(platform, program.Windows());
  program.Load();
  program.StartUp();
  program.ShowMainWindow();
  if (platform.Ended()) return 0;
  return QApplication::exec();
}
