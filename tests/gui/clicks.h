// clicks.h: for the widget tests, a person's clicks and double-clicks on a real widget.
#pragma once

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kvx::test {

// A person's click, or double-click, at a place of a widget (its centre by default): sent to the widget's
// window at that place, as the window system delivers it, so whatever lies on top there takes it, and a
// double-click comes as a press, a release, a second press and its release.
inline void ClickOn(QWidget* target, QPoint at = {}) {
  if (at.isNull()) at = target->rect().center();
  QWindow* window = target->window()->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(target->mapToGlobal(at)));
}
inline void DoubleClickOn(QWidget* target, QPoint at = {}) {
  if (at.isNull()) at = target->rect().center();
  QWindow* window = target->window()->windowHandle();
  QTest::mouseDClick(window, Qt::LeftButton, {}, window->mapFromGlobal(target->mapToGlobal(at)));
}

}  // namespace kvx::test
