// choices_box_test.cpp: the boxes of the choices grid, which make their editors when a person first reaches
// them: a box looks the same before and after, the pointer, a press, the focus or a drag makes the editor,
// and the box then behaves as a text box: its click raised once, the focus in it, what is typed there its
// control's text, its tool tip shown over it.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMimeData>
#include <QStyleFactory>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>

#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/widgets.h"
#include "program/program.h"
#include "window_test.h"

namespace {

enum class Reach { PointerThenClick, PressOnTheBox, FocusFromTheProgram };

}  // namespace

Q_DECLARE_METATYPE(Reach)

class ChoicesBoxTest : public QObject, protected kvx::test::WindowTest {
  Q_OBJECT

 private:
  kvx::SudokuMain& Main() { return shown_->program.Main(); }
  QWidget* Top() { return shown_->bindings.front()->TopWidget(); }
  kvx::qt::TextArea* AreaOf(int box) {
    return dynamic_cast<kvx::qt::TextArea*>(shown_->bindings.front()->WidgetOf(Main().H3(box)));
  }

 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void init() {
    QVERIFY(Start());
    QVERIFY(Show(kvx::test::StartUpToo::No));
    QVERIFY(Activate(Top()));
  }

  void cleanup() { Stop(); }

  void box_looksTheSameBeforeAndAfterItsEditorIsMade_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("white");
    QTest::addColumn<bool>("zoomed");
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("one digit") << "5" << false << false;
    QTest::newRow("three digits") << "239" << false << false;
    QTest::newRow("wider than the box") << "123456789" << false << false;
    QTest::newRow("two lines") << "12\r\n3" << false << false;
    QTest::newRow("a white box") << "47" << true << false;
    QTest::newRow("zoomed, wider than the box") << "123456789" << false << true;
  }
  void box_looksTheSameBeforeAndAfterItsEditorIsMade() {
    QFETCH(QString, text);
    QFETCH(bool, white);
    QFETCH(bool, zoomed);
    if (zoomed) {
      shown_->platform.ZoomWindows(kvx::qt::ZoomStep::In);
      QVERIFY(shown_->platform.WindowZoom().Percent() > 100);
    }
    const int box = 41;
    Main().H3(box).SetText(text.toStdString());
    if (white) Main().H3(box).SetBackColour(kvx::colour::White);
    Settle();
    kvx::qt::TextArea* area = AreaOf(box);
    QVERIFY(area);
    QVERIFY(area->Editor() == nullptr);
    const QImage painted = area->grab().toImage();
    QVERIFY(area->MakeEditor());
    Settle();
    QCOMPARE(area->Editor()->toPlainText(), area->Text());
    QCOMPARE(area->grab().toImage(), painted);
  }

  void reachingTheBox_makesAnEditorThatTakesItsClickFocusAndKeys_data() {
    QTest::addColumn<Reach>("reach");
    QTest::newRow("the pointer, then a click") << Reach::PointerThenClick;
    QTest::newRow("a press on the box itself") << Reach::PressOnTheBox;
    QTest::newRow("the focus, from the program") << Reach::FocusFromTheProgram;
  }
  void reachingTheBox_makesAnEditorThatTakesItsClickFocusAndKeys() {
    QFETCH(Reach, reach);
    const int box = 23;
    int clicks = 0, changes = 0;
    Main().H3(box).Click = [&clicks] { ++clicks; };
    Main().H3(box).Change = [&changes] { ++changes; };
    kvx::qt::TextArea* area = AreaOf(box);
    QVERIFY(area);
    QVERIFY(area->Editor() == nullptr);
    QWindow* window = Top()->windowHandle();
    const QPoint centre = window->mapFromGlobal(area->mapToGlobal(area->rect().center()));
    switch (reach) {
      case Reach::PointerThenClick:
        // From beside the box into it, as the window system tells the pointer's moves.
        QTest::mouseMove(window, centre + QPoint(area->width(), 0));
        QTest::mouseMove(window, centre);
        Settle();
        QVERIFY(area->Editor() != nullptr);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre);
        break;
      case Reach::PressOnTheBox:
        // Sent to the box alone, as a press that comes with no pointer move before it.
        QTest::mouseClick(area, Qt::LeftButton);
        break;
      case Reach::FocusFromTheProgram: Main().H3(box).SetFocus(); break;
    }
    Settle();
    QTextEdit* editor = area->Editor();
    QVERIFY(editor != nullptr);
    QCOMPARE(clicks, reach == Reach::FocusFromTheProgram ? 0 : 1);
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(Main().Focused(), &Main().H3(box));

    QTest::keyClicks(editor, "79");
    Settle();
    QCOMPARE(Main().H3(box).Text(), std::string("79"));
    QCOMPARE(changes, 2);
    // What the program shows there later reaches the editor, and is not taken for typing.
    Main().H3(box).SetText("468");
    Settle();
    QCOMPARE(editor->toPlainText(), QString("468"));
    QCOMPARE(Main().H3(box).Text(), std::string("468"));
    QCOMPARE(changes, 2);
    // The box's tool tip shows over its editor.
    Main().H3(box).SetToolTip("468");
    Settle();
    const QPoint inside(2, 2);
    QHelpEvent help(QEvent::ToolTip, inside, editor->viewport()->mapToGlobal(inside));
    QApplication::sendEvent(editor->viewport(), &help);
    QCOMPARE(QToolTip::text(), QString("468"));
  }

  void textDraggedOverTheBox_isDroppedIntoItsEditor() {
    const int box = 50;
    kvx::qt::TextArea* area = AreaOf(box);
    QVERIFY(area);
    QMimeData dragged;
    dragged.setText("5");
    const QPoint at = area->rect().center();
    QDragEnterEvent over(at, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(area, &over);
    QTextEdit* editor = area->Editor();
    QVERIFY(editor != nullptr);
    // The drag's next moves and its drop go to the editor, which now lies under it.
    QWidget* viewport = editor->viewport();
    const QPoint there = viewport->mapFrom(area, at);
    QDragEnterEvent enter(there, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(there, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(there, Qt::CopyAction, &dragged, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    Settle();
    QCOMPARE(Main().H3(box).Text(), std::string("5"));
  }
};

QTEST_MAIN(ChoicesBoxTest)
#include "choices_box_test.moc"
