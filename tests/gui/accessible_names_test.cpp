// accessible_names_test.cpp: the main window as assistive technology reads it through Qt's accessibility
// interface: every box of both grids named by its number, row and column, its value what it shows; the
// buttons and check boxes named by their captions.
#include <memory>
#include <set>
#include <string>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include "platform/qt/widgets.h"
#include "program/program.h"
#include "window_test.h"

class AccessibleNamesTest : public QObject, protected kvx::test::WindowTest {
  Q_OBJECT

 private:
  kvx::SudokuMain& Main() { return shown_->program.Main(); }
  QAccessibleInterface* Accessible(const kvx::Control& control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(WidgetOf(control));
    Q_ASSERT(accessible != nullptr);
    return accessible;
  }
  int FirstBox(bool given) {
    for (int b = 1; b <= kvx::topo::kBoxes; ++b) {
      if ((shown_->program.Board().BoxGiven[b] > 0) == given) return b;
    }
    return 0;
  }
  // What assistive technology reads as the text of the control's widget.
  QString TextRead(const kvx::Control& control) {
    QAccessibleTextInterface* text = Accessible(control)->textInterface();
    return text != nullptr ? text->text(0, text->characterCount()) : QString("(no text)");
  }

 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void init() {
    QVERIFY(Start());
    QVERIFY(Show(kvx::test::StartUpToo::No));
  }

  void cleanup() { Stop(); }

  void boxes_areNamedByNumberRowAndColumn_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("place");
    QTest::newRow("top left") << 1 << "1, row 1, column 1";
    QTest::newRow("row 3 column 5") << 23 << "23, row 3, column 5";
    QTest::newRow("end of row 4") << 36 << "36, row 4, column 9";
    QTest::newRow("bottom right") << 81 << "81, row 9, column 9";
  }
  void boxes_areNamedByNumberRowAndColumn() {
    QFETCH(int, box);
    QFETCH(QString, place);
    QCOMPARE(Accessible(Main().H1(box))->text(QAccessible::Name), "Box " + place);
    QCOMPARE(Accessible(Main().H1(box))->role(), QAccessible::StaticText);
    QCOMPARE(Accessible(Main().H3(box))->text(QAccessible::Name), "Choices of box " + place);
  }

  void everyBoxOfBothGrids_hasANameOfItsOwn() {
    std::set<QString> names;
    for (int b = 1; b <= kvx::topo::kBoxes; ++b) {
      for (const kvx::Control* box :
           {static_cast<kvx::Control*>(&Main().H1(b)), static_cast<kvx::Control*>(&Main().H3(b))}) {
        const QString name = Accessible(*box)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(WidgetOf(*box)->objectName()));
        names.insert(name);
      }
    }
    QCOMPARE(names.size(), std::size_t{2 * kvx::topo::kBoxes});
  }

  void puzzleBox_valueIsTheDigitItShows() {
    const int given = FirstBox(true), blank = FirstBox(false);
    QVERIFY(given > 0 && blank > 0);
    const QString digit = QString::number(shown_->program.Board().BoxValue[given]);
    QCOMPARE(qobject_cast<QLabel*>(WidgetOf(Main().H1(given)))->text(), digit);
    QCOMPARE(Accessible(Main().H1(given))->text(QAccessible::Value), digit);
    QCOMPARE(TextRead(Main().H1(given)), digit);
    QCOMPARE(Accessible(Main().H1(blank))->text(QAccessible::Value), QString());
    QCOMPARE(TextRead(Main().H1(blank)), QString());
  }

  void keyedDigit_becomesTheValue() {
    const int blank = FirstBox(false);
    const int answer = shown_->program.Board().BoxAnswer[blank];
    QTest::mouseClick(WidgetOf(Main().H1(blank)), Qt::LeftButton);
    Settle();
    QTest::keyClick(QApplication::focusWidget(), static_cast<char>('0' + answer));
    Settle();
    const QString digit = QString::number(answer);
    QCOMPARE(Accessible(Main().H1(blank))->text(QAccessible::Value), digit);
    QCOMPARE(TextRead(Main().H1(blank)), digit);
    QCOMPARE(Accessible(Main().H1(blank))->text(QAccessible::Name), QString("Box %1, row %2, column %3")
                                                                        .arg(blank)
                                                                        .arg(kvx::topo::RowOf(blank))
                                                                        .arg(kvx::topo::ColumnOf(blank)));
  }

  void choicesBox_valueIsTheChoicesItShows() {
    QTest::mouseClick(qobject_cast<QPushButton*>(WidgetOf(Main().Workings)), Qt::LeftButton);
    Settle();
    const int blank = FirstBox(false);
    const QString shown = dynamic_cast<kvx::qt::TextArea*>(WidgetOf(Main().H3(blank)))->Text();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(Accessible(Main().H3(blank))->text(QAccessible::Value), shown);
    QCOMPARE(TextRead(Main().H3(blank)), shown);
  }

  void buttonsAndCheckBoxes_keepTheirCaptionsAsNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::newRow("Set New Game") << "Command1"
                                  << "Set New Game" << int(QAccessible::Button);
    QTest::newRow("Solve It") << "Solvit"
                              << "Solve It" << int(QAccessible::Button);
    QTest::newRow("Show Choices") << "Workings"
                                  << "Show Choices" << int(QAccessible::Button);
    QTest::newRow("Key Press ?") << "Check1"
                                 << "Key Press ?" << int(QAccessible::CheckBox);
  }
  void buttonsAndCheckBoxes_keepTheirCaptionsAsNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    const kvx::Control* found = nullptr;
    for (const kvx::Control* c : Main().Controls()) {
      if (QString::fromStdString(c->Name()) == control) found = c;
    }
    QVERIFY(found != nullptr);
    QCOMPARE(Accessible(*found)->text(QAccessible::Name), name);
    QCOMPARE(int(Accessible(*found)->role()), role);
  }
};

QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
