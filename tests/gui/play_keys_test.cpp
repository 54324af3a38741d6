// play_keys_test.cpp: the keys beside the digits pressed on the real widgets: undo and redo, the arrows,
// Delete and Backspace; and the same keys left to a box that edits text.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/qt/qt_binding.h"
#include "program/program.h"
#include "window_test.h"

class PlayKeysTest : public QObject, protected kvx::test::WindowTest {
  Q_OBJECT

 private:
  kvx::Program& Program() { return shown_->program; }
  kvx::SudokuMain& Main() { return shown_->program.Main(); }
  QWidget* Top() { return BindingOf(Main()).TopWidget(); }
  // The widget with the focus, where a person's keys go.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, key, modifiers);
    Settle();
  }
  // A blank box with a blank box to its right.
  int BlankPair() {
    for (int b = 1; b < 81; ++b) {
      if (b % 9 != 0 && Program().Board().BoxGiven[b] == 0 && Program().Board().BoxGiven[b + 1] == 0)
        return b;
    }
    return 0;
  }
  std::string Shown(int box) { return WidgetOf<QLabel>(Main().H1(box))->text().toStdString(); }

 private slots:
  void init() {
    QVERIFY(Start());
    QVERIFY(Show(kvx::test::StartUpToo::No));
    QVERIFY(Activate(Top()));
  }
  void cleanup() { Stop(); }

  void keys_undoRedoAndMoveOnTheBoard() {
    const int box = BlankPair();
    QVERIFY(box > 0);
    QTest::mouseClick(WidgetOf<QLabel>(Main().H1(box)), Qt::LeftButton);
    Settle();
    QCOMPARE(QApplication::focusWidget(), WidgetOf<QWidget>(Main().Command1));

    Press(Qt::Key_4);
    QCOMPARE(Shown(box), std::string("4"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Shown(box), std::string(""));
    QCOMPARE(Program().Board().BoxValue[box], 0);
    Press(Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Shown(box), std::string("4"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(Shown(box), std::string("4"));

    // The arrow moves the yellow box, and the next digit lands there; Delete and Backspace empty it.
    Press(Qt::Key_Right);
    QCOMPARE(Program().Board().ActiveBox, box + 1);
    QCOMPARE(WidgetOf<QLabel>(Main().H1(box + 1))->palette().color(QPalette::Window), QColor(255, 255, 0));
    Press(Qt::Key_7);
    QCOMPARE(Shown(box + 1), std::string("7"));
    Press(Qt::Key_Delete);
    QCOMPARE(Shown(box + 1), std::string(""));
    Press(Qt::Key_Left);
    Press(Qt::Key_Backspace);
    QCOMPARE(Shown(box), std::string(""));
    QCOMPARE(QApplication::focusWidget(), WidgetOf<QWidget>(Main().Command1));

    // Set New Game undone: the game before it comes back.
    const kvx::Grid digits = Program().Board().BoxValue;
    QTest::mouseClick(WidgetOf<QPushButton>(Main().Command1), Qt::LeftButton);
    Settle();
    QVERIFY(!(Program().Board().BoxValue == digits));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(Program().Board().BoxValue == digits);
  }

  void keysInTheTextBox_areTheBoxsOwn() {
    auto* box = WidgetOf<QLineEdit>(Main().Text1);
    QVERIFY(box);
    const int blank = BlankPair();
    QTest::mouseClick(WidgetOf<QLabel>(Main().H1(blank)), Qt::LeftButton);
    Settle();
    Press(Qt::Key_5);
    box->setFocus();
    Settle();
    QTest::keyClicks(box, "12");
    Press(Qt::Key_Left);
    Press(Qt::Key_Backspace);
    QCOMPARE(box->text(), QString("2"));
    Press(Qt::Key_Z, Qt::ControlModifier);
    // The board's digit stays: Ctrl+Z was the text box's.
    QCOMPARE(Shown(blank), std::string("5"));
    QCOMPARE(Program().Board().ActiveBox, blank);
  }
};

QTEST_MAIN(PlayKeysTest)
#include "play_keys_test.moc"
