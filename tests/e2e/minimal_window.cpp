// minimal_window.cpp: the least a Qt Widgets program does to put a window of the main window's size on the
// screen, as the yardstick of the program's start-up: an application, one fixed-size widget with a caption,
// the Fusion style, the event loop. With "label", one label of text in it as well, which is what loading the
// host's fonts costs any window that shows a word. Usage: minimal_window [label]
#include <cstring>

#include <QApplication>
#include <QLabel>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QWidget window;
  window.setWindowTitle("Minimal");
  // The main window's 10290 x 7170 twips at 15 twips a pixel.
  window.setFixedSize(686, 478);
  if (argc > 1 && std::strcmp(argv[1], "label") == 0) (new QLabel(&window))->setText("KVX Sudoku");
  window.show();
  return QApplication::exec();
}
