// file_window_test.cpp: the file selection window as real Qt widgets: DIR opens it over a cleared board, the
// filter narrows its file list as a person types, and a double-click on a puzzle loads it and closes it.
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include "clicks.h"
#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "program/program.h"
#include "window_test.h"

using kvx::qt::Pixels;

class FileWindowTest : public QObject, protected kvx::test::WindowTest {
  Q_OBJECT

 private:
  // A stand-in for the desktop's opener, first on the PATH, that writes down the arguments it was given in
  // opened.txt beside it; its folder, or "" where it could not be made.
  QString StandInOpener() {
    const QString bin = folder_->path() + "/bin";
    QFile opener(bin + "/xdg-open");
    if (!QDir(folder_->path()).mkpath("bin") || !opener.open(QIODevice::WriteOnly)) return {};
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/opened.txt\"\n");
    opener.close();
    if (!QFile::setPermissions(bin + "/xdg-open", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
      return {};
    qputenv("PATH", bin.toUtf8() + ":" + qgetenv("PATH"));
    return bin;
  }
  kvx::qt::QtBinding& MainBinding() { return BindingOf(shown_->program.Main()); }
  kvx::qt::QtBinding& DirBinding() { return BindingOf(shown_->program.DirForm()); }
  QStringList ShownFiles() {
    auto* list = WidgetOf<QListWidget>(shown_->program.DirForm().File1);
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names.push_back(list->item(i)->text());
    return names;
  }

 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void init() {
    // A run after the first: no welcome.
    QVERIFY(Start(LaterRun{}));
    for (const char* name : {"SudokuRules39.txt", "SudokuStall20.txt"}) {
      QVERIFY(QFile::copy(QString(KVX_FIXTURES_DIR) + "/solver/" + name, name));
    }
    QVERIFY(WriteLines("Notes.txt", {"not a puzzle"}));
    QVERIFY(Show(kvx::test::StartUpToo::Yes));
  }

  void cleanup() { Stop(); }

  void dir_opensTheWindowAndADoubleClickLoadsThePuzzle() {
    QVERIFY(!shown_->program.ErrorForm().Visible());
    auto* dir = qobject_cast<QPushButton*>(MainBinding().WidgetOf(shown_->program.Main().SudokuDirectory));
    QTest::mouseClick(dir, Qt::LeftButton);
    Settle();
    QWidget* top = DirBinding().TopWidget();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QCOMPARE(top->windowTitle(), QString("Sudoku Drive, Folder and Directory File Selection"));
    QCOMPARE(top->size(), QSize(Pixels(5895), Pixels(6615)));
    // The board was cleared for the puzzle to come.
    QCOMPARE(shown_->program.Main().H1(1).Caption(), std::string());
    QCOMPARE(ShownFiles(), QStringList({"SudokuRules39.txt", "SudokuStall20.txt"}));
    // The widget tests run side by side: this one may be the first to save a screenshot.
    QVERIFY(QDir().mkpath(KVX_SCREENSHOT_DIR));
    QVERIFY(top->grab().save(QString(KVX_SCREENSHOT_DIR) + "/file_window.png"));

    auto* list = WidgetOf<QListWidget>(shown_->program.DirForm().File1);
    const QPoint first = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    Settle();
    QVERIFY2(WidgetOf<QLabel>(shown_->program.DirForm().Label2)->text().endsWith(" 198 bytes"),
             qPrintable(WidgetOf<QLabel>(shown_->program.DirForm().Label2)->text()));
    QCOMPARE(WidgetOf<QLineEdit>(shown_->program.DirForm().Text1)->text(), QString("SudokuRules39.txt"));

    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    Settle();
    QVERIFY(!top->isVisible());
    QCOMPARE(shown_->program.Main().SelectedFile.Caption(), std::string("Loaded SudokuRules39.txt"));
    auto* box1 = qobject_cast<QLabel*>(MainBinding().WidgetOf(shown_->program.Main().H1(1)));
    QCOMPARE(box1->text(), QString("9"));
    QCOMPARE(shown_->program.Files().ChosenFileSize, std::optional<long long>(196));
    // EXIT ran: the folder is remembered in the history file.
    QFile history("SudokuHistory.sys");
    QVERIFY(history.open(QIODevice::ReadOnly));
    QCOMPARE(history.readAll(), QDir::toNativeSeparators(folder_->path()).toUtf8() + "\r\n");
  }

  // A name whose bytes are not UTF-8 is shown as well as Qt can, and clicked, double-clicked and loaded by
  // its own bytes.
  void aNameThatIsNotUtf8_isChosenAndLoadedByItsBytes() {
    const std::string name = "Sudoku\xe9\xff.txt";
    std::filesystem::copy_file(std::filesystem::path("SudokuRules39.txt"), std::filesystem::path(name));
    QTest::mouseClick(
        qobject_cast<QPushButton*>(MainBinding().WidgetOf(shown_->program.Main().SudokuDirectory)),
        Qt::LeftButton);
    Settle();
    QVERIFY(QTest::qWaitForWindowExposed(DirBinding().TopWidget()));
    auto* list = WidgetOf<QListWidget>(shown_->program.DirForm().File1);
    QCOMPARE(list->count(), 3);
    // After every name of ASCII letters.
    QListWidgetItem* item = list->item(2);
    QCOMPARE(item->text(), QFile::decodeName(QByteArray::fromStdString(name)));
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    Settle();
    QCOMPARE(shown_->program.DirForm().File1.FileName(), name);
    QVERIFY(!shown_->program.ErrorForm().Visible());
    QVERIFY2(WidgetOf<QLabel>(shown_->program.DirForm().Label2)->text().endsWith(" 198 bytes"),
             qPrintable(WidgetOf<QLabel>(shown_->program.DirForm().Label2)->text()));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    Settle();
    QVERIFY(!shown_->program.ErrorForm().Visible());
    QCOMPARE(shown_->program.Main().SelectedFile.Caption(), "Loaded " + name);
    QCOMPARE(qobject_cast<QLabel*>(MainBinding().WidgetOf(shown_->program.Main().H1(1)))->text(),
             QString("9"));

    // Edit Puzzle hands the editor the name's own bytes: a stand-in opener first on the PATH writes down
    // what it was given.
    const QByteArray path = qgetenv("PATH");
    const QString bin = StandInOpener();
    QVERIFY(!bin.isEmpty());
    QTest::mouseClick(qobject_cast<QPushButton*>(MainBinding().WidgetOf(shown_->program.Main().EditPuzzle)),
                      Qt::LeftButton);
    const auto opened = [&bin] {
      QFile file(bin + "/opened.txt");
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY(opened().endsWith('\n'));
    qputenv("PATH", path);
    const std::string full = (std::filesystem::current_path() / name).string();
    QCOMPARE(opened().toStdString(), "1\n" + full + "\n");
    QVERIFY(!shown_->program.ErrorForm().Visible());
    // QTemporaryDir removes its files by names as text, which this one has none of.
    std::filesystem::remove(std::filesystem::path(name));
  }

  void filter_narrowsTheListAsAPersonTypes() {
    QTest::mouseClick(
        qobject_cast<QPushButton*>(MainBinding().WidgetOf(shown_->program.Main().SudokuDirectory)),
        Qt::LeftButton);
    Settle();
    QVERIFY(QTest::qWaitForWindowExposed(DirBinding().TopWidget()));
    auto* filter = WidgetOf<QLineEdit>(shown_->program.DirForm().Text2);
    QTest::keyClicks(filter, "stall");
    Settle();
    QCOMPARE(ShownFiles(), QStringList({"SudokuStall20.txt"}));
    // The filter ticked off lists every puzzle again.
    QTest::mouseClick(qobject_cast<QWidget*>(DirBinding().WidgetOf(shown_->program.DirForm().FilterBox)),
                      Qt::LeftButton);
    Settle();
    QCOMPARE(shown_->program.DirForm().FilterBox.Value(), 0);
    QCOMPARE(ShownFiles(), QStringList({"SudokuRules39.txt", "SudokuStall20.txt"}));
  }

  void selectedFileBox_doubleClickShowsTheFullPathChosen() {
    auto* dir = qobject_cast<QPushButton*>(MainBinding().WidgetOf(shown_->program.Main().SudokuDirectory));
    QTest::mouseClick(dir, Qt::LeftButton);
    Settle();
    QVERIFY(QTest::qWaitForWindowExposed(DirBinding().TopWidget()));
    auto* selected = WidgetOf<QLineEdit>(shown_->program.DirForm().Text1);
    shown_->platform.AcknowledgeInAdvance();
    kvx::test::DoubleClickOn(selected);
    Settle();
    QCOMPARE(shown_->platform.AnsweredInAdvance(),
             std::vector<std::string>{"Full path name = \r\rNo File Selected Yet"});

    // A puzzle double-clicked in the list is the path shown from then on.
    auto* list = WidgetOf<QListWidget>(shown_->program.DirForm().File1);
    kvx::test::DoubleClickOn(list->viewport(), list->visualItemRect(list->item(1)).center());
    Settle();
    QVERIFY(!DirBinding().TopWidget()->isVisible());
    QTest::mouseClick(dir, Qt::LeftButton);
    Settle();
    shown_->platform.AcknowledgeInAdvance();
    kvx::test::DoubleClickOn(selected);
    Settle();
    const std::string chosen = QDir::toNativeSeparators(folder_->path() + "/SudokuStall20.txt").toStdString();
    QCOMPARE(shown_->program.Files().ChosenFilePath, chosen);
    QCOMPARE(shown_->platform.AnsweredInAdvance().size(), 2u);
    QCOMPARE(shown_->platform.AnsweredInAdvance().back(), "Full path name = \r\r" + chosen);
  }

  // However the window was put away, the next DIR shows it again.
  void dir_showsTheWindowAgainHoweverItWasClosed_data() {
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("its title bar's close button") << "title bar";
    QTest::newRow("EXIT") << "EXIT";
    QTest::newRow("a puzzle double-clicked") << "puzzle";
  }
  void dir_showsTheWindowAgainHoweverItWasClosed() {
    QFETCH(QString, closedBy);
    auto* dir = qobject_cast<QPushButton*>(MainBinding().WidgetOf(shown_->program.Main().SudokuDirectory));
    QWidget* top = DirBinding().TopWidget();
    QTest::mouseClick(dir, Qt::LeftButton);
    Settle();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    if (closedBy == "title bar") {
      // What the window system sends when the button in the title bar is pressed.
      QVERIFY(top->close());
    } else if (closedBy == "EXIT") {
      kvx::test::ClickOn(DirBinding().WidgetOf(shown_->program.DirForm().Quit));
    } else {
      auto* list = WidgetOf<QListWidget>(shown_->program.DirForm().File1);
      kvx::test::DoubleClickOn(list->viewport(), list->visualItemRect(list->item(0)).center());
    }
    Settle();
    QVERIFY(!top->isVisible());
    QVERIFY(!shown_->program.DirForm().Visible());
    QTest::mouseClick(dir, Qt::LeftButton);
    Settle();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QVERIFY(shown_->program.DirForm().Visible());
  }

  void makeFile_startsTheEditorWithTheNameAsOneArgument() {
    const QByteArray path = qgetenv("PATH");
    const QString bin = StandInOpener();
    QVERIFY(!bin.isEmpty());

    QTest::mouseClick(
        qobject_cast<QPushButton*>(MainBinding().WidgetOf(shown_->program.Main().SudokuDirectory)),
        Qt::LeftButton);
    Settle();
    QVERIFY(QTest::qWaitForWindowExposed(DirBinding().TopWidget()));
    // A name a shell would take for two commands is one file name here.
    shown_->platform.AcknowledgeInAdvance();  // "... created ok"
    auto* name = WidgetOf<QLineEdit>(shown_->program.DirForm().Text3);
    QTest::keyClicks(name, "SudokuX; rm -rf ~");
    QTest::keyClick(name, Qt::Key_Return);
    const QString made = QDir::toNativeSeparators(folder_->path() + "/SudokuX; rm -rf ~.txt");
    QVERIFY(QFile::exists(made));
    const auto opened = [&bin] {
      QFile file(bin + "/opened.txt");
      return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_VERIFY(opened().endsWith('\n'));
    QCOMPARE(opened(), "1\n" + made + "\n");
    qputenv("PATH", path);
  }
};

QTEST_MAIN(FileWindowTest)
#include "file_window_test.moc"
