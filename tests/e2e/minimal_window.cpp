// minimal_window.cpp: the least a Qt Widgets program does to put a window of the main window's size on the
// screen, as the yardstick of the program's start-up: an application, one fixed-size widget with a caption,
// the Fusion style, the event loop.
#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QWidget window;
  window.setWindowTitle("Minimal");
  // The main window's 10290 x 7170 twips at 15 twips a pixel.
  window.setFixedSize(686, 478);
  window.show();
  return QApplication::exec();
}
