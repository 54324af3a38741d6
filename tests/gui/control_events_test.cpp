// control_events_test.cpp: every click and double-click the program wires, in all three windows, made by a
// person on the real widget: the binding raises each on its control, none is dropped or raised twice.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QStyleFactory>
#include <QTest>

#include "clicks.h"
#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "program/program.h"
#include "window_test.h"

namespace {

enum class Gesture { Click, DoubleClick };

QString ControlName(const kvx::Control& control) {
  QString name = QString::fromStdString(control.Owner().Name() + "." + control.Name());
  if (control.Index()) name += QString("(%1)").arg(control.Index());
  return name;
}

}  // namespace

Q_DECLARE_METATYPE(Gesture)

class ControlEventsTest : public QObject, protected kvx::test::WindowTest {
  Q_OBJECT

 private:
  // Where a person clicks to raise the control's event: the widget, an item of a list, a combo box's row.
  void Press(QWidget* widget, Gesture gesture) {
    const auto click = [gesture](QWidget* target, QPoint at = {}) {
      if (gesture == Gesture::Click) {
        kvx::test::ClickOn(target, at);
      } else {
        kvx::test::DoubleClickOn(target, at);
      }
    };
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
      QVERIFY2(list->count() > 0, "the list shows no item to click");
      click(list->viewport(), list->visualItemRect(list->item(0)).center());
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      // A combo box's Click is an item chosen from its list: its arrow opens the list, a row is clicked.
      QVERIFY2(combo->count() > 0, "the combo box has no item to choose");
      kvx::test::ClickOn(combo, QPoint(combo->width() - 6, combo->height() / 2));
      QTRY_VERIFY(combo->view()->isVisible());
      QAbstractItemView* view = combo->view();
      click(view->viewport(), view->visualRect(view->model()->index(0, 0)).center());
    } else {
      click(widget);
    }
  }

 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void init() {
    // A later run, with a folder in the history for the history box to offer and a puzzle for the file list.
    QVERIFY(Start(LaterRun{}));
    QVERIFY(WriteLines("SudokuHistory.sys", {QDir::toNativeSeparators(folder_->path())}));
    QVERIFY(QFile::copy(QString(KVX_FIXTURES_DIR) + "/solver/SudokuRules39.txt", "SudokuRules39.txt"));
    shown_ = std::make_unique<kvx::test::WindowProgram>(kvx::test::StartUpToo::Yes);
    shown_->program.DirForm().Show();
    shown_->program.ErrorForm().Show();
    for (const auto& binding : shown_->bindings) QVERIFY(QTest::qWaitForWindowExposed(binding->TopWidget()));
    Settle();
  }

  void cleanup() { Stop(); }

  // One row for each click and double-click a control of the three windows has a handler for.
  void wiredEvent_reachesTheControl_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("order");
    QTest::addColumn<Gesture>("gesture");
    kvx::qt::QtPlatform platform;
    kvx::Program program(platform);
    const std::vector<kvx::Window*> windows = program.Windows();
    for (std::size_t w = 0; w < windows.size(); ++w) {
      for (const kvx::Control* control : windows[w]->Controls()) {
        const QString name = ControlName(*control);
        if (control->Click) {
          QTest::newRow(qPrintable(name + " click"))
              << static_cast<int>(w) << static_cast<int>(control->Order()) << Gesture::Click;
        }
        if (control->DblClick) {
          QTest::newRow(qPrintable(name + " double-click"))
              << static_cast<int>(w) << static_cast<int>(control->Order()) << Gesture::DoubleClick;
        }
      }
    }
  }
  void wiredEvent_reachesTheControl() {
    QFETCH(int, window);
    QFETCH(int, order);
    QFETCH(Gesture, gesture);
    kvx::Window& model = *shown_->program.Windows()[static_cast<std::size_t>(window)];
    kvx::Control& control = *model.Controls()[static_cast<std::size_t>(order)];
    // The handlers count what reaches them and do nothing else, so no click opens a box or starts a solve.
    int clicks = 0, doubleClicks = 0;
    const bool clickWired = static_cast<bool>(control.Click);
    if (clickWired) control.Click = [&] { ++clicks; };
    if (control.DblClick) control.DblClick = [&] { ++doubleClicks; };
    // A control the program hides until it is needed is shown, as a person sees it when they click it.
    control.SetVisible(true);
    Settle();
    QWidget* widget = shown_->bindings[static_cast<std::size_t>(window)]->WidgetOf(control);
    QVERIFY(widget);
    Press(widget, gesture);
    Settle();
    if (gesture == Gesture::Click) {
      QCOMPARE(clicks, 1);
      QCOMPARE(doubleClicks, 0);
    } else {
      QCOMPARE(doubleClicks, 1);
      // A double-click is preceded by the click of its first press, and only by that.
      if (clickWired) QCOMPARE(clicks, 1);
    }
  }

  // A person's gestures on a box of the puzzle grid, one after another: a release over the box pressed is its
  // click, but for the release that ends a double-click.
  void boxGestures_clickAsAPersonMeans_data() {
    QTest::addColumn<QStringList>("gestures");
    QTest::addColumn<int>("clicks");
    QTest::newRow("a click") << QStringList{"click"} << 1;
    QTest::newRow("a click after a double-click") << QStringList{"double", "click"} << 2;
    QTest::newRow("two double-clicks") << QStringList{"double", "double"} << 2;
    QTest::newRow("pressed inside, released outside") << QStringList{"out"} << 0;
    QTest::newRow("a click after one released outside") << QStringList{"out", "click"} << 1;
  }
  void boxGestures_clickAsAPersonMeans() {
    QFETCH(QStringList, gestures);
    QFETCH(int, clicks);
    kvx::SudokuMain& main = shown_->program.Main();
    std::vector<int> clicked;
    for (int b = 1; b <= 81; ++b) main.H1(b).Click = [&clicked, b] { clicked.push_back(b); };
    Settle();
    const int box = 41;
    QWidget* target = shown_->bindings[0]->WidgetOf(main.H1(box));
    QVERIFY(target);
    QWindow* window = target->window()->windowHandle();
    const auto at = [&](QPoint place) { return window->mapFromGlobal(target->mapToGlobal(place)); };
    for (const QString& gesture : gestures) {
      if (gesture == "click") {
        kvx::test::ClickOn(target);
      } else if (gesture == "double") {
        kvx::test::DoubleClickOn(target);
      } else {
        // Released over the next box along, which never saw the press.
        QTest::mousePress(window, Qt::LeftButton, {}, at(target->rect().center()));
        QTest::mouseRelease(window, Qt::LeftButton, {},
                            at(target->rect().center() + QPoint(target->width(), 0)));
      }
      Settle();
    }
    QCOMPARE(clicked, std::vector<int>(static_cast<std::size_t>(clicks), box));
  }
};

QTEST_MAIN(ControlEventsTest)
#include "control_events_test.moc"
