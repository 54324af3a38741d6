// window_test.h: the fixture every widget test starts from: a folder of its own made the current folder, the
// program shown in its real windows there, the event loop settled, and the widget of a control.
#pragma once

#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "window_program.h"

namespace kvx::test {

// What a widget test class starts from (derived from after QObject): a fresh folder made the current folder,
// the program in its windows there, and the helpers every test uses.
class WindowTest {
 protected:
  // A later run's files: the first-run marker, the settings, and a history of these folders.
  struct LaterRun {
    QStringList history;
  };

  // Makes the folder, with a later run's files when given, then starts the program there with its main window
  // shown and settled.
  bool Start(std::optional<LaterRun> later = std::nullopt) {
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid() || !QDir::setCurrent(folder_->path())) return false;
    if (later) {
      WriteLines("SudokuClear.sys", {"Sudoku first loaded 03-29-2006 14:05:09"});
      WriteLines("SudokuSettings.sys", {"/", ""});
      WriteLines("SudokuHistory.sys", later->history);
    }
    return true;
  }
  bool Show(StartUpToo startUp) {
    shown_ = std::make_unique<WindowProgram>(startUp);
    if (!QTest::qWaitForWindowExposed(shown_->bindings.front()->TopWidget())) return false;
    Settle();
    return true;
  }
  // Makes a shown window the active one, so that the keys sent to it reach it, and lets what that posts run.
  static bool Activate(QWidget* top) {
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top)) return false;
    Settle();
    return true;
  }
  // The program goes, then the folder, with the current folder given back.
  void Stop() {
    shown_.reset();
    QDir::setCurrent(QDir::tempPath());
    folder_.reset();
  }

  // Lets the event loop run what the windows posted, and what that posted in turn.
  static void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  // A file of CR LF lines in the current folder.
  static bool WriteLines(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    for (const QString& line : lines) file.write(line.toUtf8() + "\r\n");
    return true;
  }
  // The widget that shows a control of any of the three windows, as the type it is.
  template <class W = QWidget>
  W* WidgetOf(const Control& control) const {
    for (const auto& binding : shown_->bindings) {
      if (QWidget* widget = binding->WidgetOf(control)) return qobject_cast<W*>(widget);
    }
    return nullptr;
  }
  qt::QtBinding& BindingOf(const Window& window) const {
    for (const auto& binding : shown_->bindings) {
      if (&binding->ModelWindow() == &window) return *binding;
    }
    return *shown_->bindings.front();
  }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<WindowProgram> shown_;
};

}  // namespace kvx::test
