// editor_test.cpp: every button that opens a file in the text editor, in the real windows, with a stand-in
// for the desktop's opener first on the PATH: none at all, one that ends in failure as xdg-open does where no
// application opens text files, and one that writes down the arguments it was given.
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
#include <QTest>

#include "clicks.h"
#include "messages/error_window.h"
#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "program/program.h"
#include "viewers/rules_and_notes.h"
#include "window_test.h"

namespace {

void WriteScript(const QString& path, const QByteArray& body) {
  QFile script(path);
  QVERIFY(script.open(QIODevice::WriteOnly));
  // The PATH the program runs with holds nothing but the stand-in.
  script.write("#!/bin/sh\nPATH=/usr/bin:/bin\n" + body);
  script.close();
  QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

}  // namespace

class EditorTest : public QObject, protected kvx::test::WindowTest {
  Q_OBJECT

 private:
  QByteArray path_;

  kvx::Program& Program() { return shown_->program; }
  QString Bin() const { return folder_->path() + "/bin"; }
  QString InFolder(const QString& name) const {
    return QDir::toNativeSeparators(folder_->path() + "/" + name);
  }

  void OpenFileWindow() {
    QTest::mouseClick(WidgetOf(Program().Main().SudokuDirectory), Qt::LeftButton);
    Settle();
    QVERIFY(QTest::qWaitForWindowExposed(shown_->bindings[2]->TopWidget()));
  }

  // Clicks the button as a person would, after what it needs (a solve, a file chosen); returns the full path
  // of the file it opens.
  QString ClickButton(const QString& button) {
    kvx::SudokuMain& main = Program().Main();
    if (button == "Notes") {
      QTest::mouseClick(WidgetOf(main.Notes), Qt::LeftButton);
      return InFolder(kvx::kNotesFileName);
    }
    if (button == "NOTES of the file window") {
      OpenFileWindow();
      QTest::mouseClick(WidgetOf(Program().DirForm().Notes), Qt::LeftButton);
      return InFolder(kvx::kDirNotesFileName);
    }
    if (button == "Show Records") {
      QTest::mouseClick(WidgetOf(main.ShowRecords), Qt::LeftButton);
      return InFolder("PermsSudoku.txt");
    }
    if (button == "View Dual Choices") {
      QTest::mouseClick(WidgetOf(main.PermsOption), Qt::LeftButton);
      return InFolder("PermOptions.txt");
    }
    if (button == "View Int Answers") {
      // The first game falls to the rules alone: Solve It writes its answers file and asks nothing.
      QTest::mouseClick(WidgetOf(main.Solvit), Qt::LeftButton);
      Settle();
      const QString answers = QString::fromStdString(Program().Board().IntAnswersFileName);
      if (answers.isEmpty()) qWarning("Solve It wrote no answers file");
      QTest::mouseClick(WidgetOf(main.ViewIntAns), Qt::LeftButton);
      return InFolder(answers);
    }
    if (button == "Edit Puzzle") {
      OpenFileWindow();
      auto* list = qobject_cast<QListWidget*>(WidgetOf(Program().DirForm().File1));
      const auto items = list->findItems("SudokuRules39.txt", Qt::MatchExactly);
      if (items.isEmpty()) return "no puzzle listed";
      kvx::test::ClickOn(list->viewport(), list->visualItemRect(items.first()).center());
      QTest::mouseClick(WidgetOf(Program().DirForm().Quit), Qt::LeftButton);
      Settle();
      QTest::mouseClick(WidgetOf(main.EditPuzzle), Qt::LeftButton);
      return InFolder("SudokuRules39.txt");
    }
    if (button == "MAKE FILE") {
      OpenFileWindow();
      shown_->platform.AcknowledgeInAdvance();  // "... created ok"
      auto* name = qobject_cast<QLineEdit*>(WidgetOf(Program().DirForm().Text3));
      QTest::keyClicks(name, "SudokuNew");
      QTest::keyClick(name, Qt::Key_Return);
      return InFolder("SudokuNew.txt");
    }
    return "no such button";
  }

  QString ErrorText(const kvx::Control& label) { return qobject_cast<QLabel*>(WidgetOf(label))->text(); }

  // The error window as a person sees it after a file at path could not be opened.
  void CheckEditorFailureShown(const QString& path) {
    QWidget* top = shown_->bindings[1]->TopWidget();
    QTRY_VERIFY(top->isVisible());
    Settle();
    const kvx::SudokuShowError& form = Program().ErrorForm();
    QCOMPARE(ErrorText(form.Label2), QString("File not found"));
    QCOMPARE(ErrorText(form.Label3), QString("Error number 53"));
    QCOMPARE(ErrorText(form.Label7), "No text editor could be started to open " + path);
    QCOMPARE(ErrorText(form.Label1), QString(kvx::kEditorAdvice));
  }

 private slots:
  void initTestCase() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    path_ = qgetenv("PATH");
  }

  void init() {
    QVERIFY(Start(LaterRun{}));
    QVERIFY(QDir(folder_->path()).mkpath("bin"));
    // The opener is looked for only in the stand-in's folder.
    qputenv("PATH", Bin().toUtf8());
    for (const char* name :
         {kvx::kNotesFileName, kvx::kDirNotesFileName, "PermsSudoku.txt", "PermOptions.txt"}) {
      QVERIFY(WriteLines(name, {"a file to read"}));
    }
    QVERIFY(QFile::copy(QString(KVX_FIXTURES_DIR) + "/solver/SudokuRules39.txt", "SudokuRules39.txt"));
    QVERIFY(Show(kvx::test::StartUpToo::Yes));
    QVERIFY(!Program().ErrorForm().Visible());
  }

  void cleanup() {
    Stop();
    qputenv("PATH", path_);
  }

  void everyButton_data() {
    QTest::addColumn<QString>("button");
    for (const char* button : {"Notes", "NOTES of the file window", "Show Records", "View Dual Choices",
                               "View Int Answers", "Edit Puzzle", "MAKE FILE"}) {
      QTest::newRow(button) << QString(button);
    }
  }

  // No opener at all: the error window says at once which file could not be opened and how to get an editor.
  void noOpener_data() { everyButton_data(); }
  void noOpener() {
    QFETCH(QString, button);
    const QString path = ClickButton(button);
    Settle();
    QVERIFY(Program().ErrorForm().Visible());
    CheckEditorFailureShown(path);
  }

  // An opener that starts but cannot open the file: its end is reported the same way, once it has ended,
  // while the window goes on.
  void openerThatFails_data() { everyButton_data(); }
  void openerThatFails() {
    QFETCH(QString, button);
    WriteScript(Bin() + "/xdg-open",
                "sleep 0.2\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    const QString path = ClickButton(button);
    Settle();
    QVERIFY(!Program().ErrorForm().Visible());
    CheckEditorFailureShown(path);
  }

  // An opener that opens the file: it was given the full path as its one argument, and nothing is reported.
  void openerThatOpens_data() { everyButton_data(); }
  void openerThatOpens() {
    QFETCH(QString, button);
    WriteScript(Bin() + "/xdg-open", "printf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/opened.txt\"\n");
    const QString path = ClickButton(button);
    const QString record = Bin() + "/opened.txt";
    const auto opened = [&record] {
      QFile file(record);
      return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_VERIFY(opened().endsWith('\n'));
    QCOMPARE(opened(), "1\n" + path + "\n");
    // The opener has ended well by now, or soon will: still nothing to report.
    QTest::qWait(200);
    QVERIFY(!Program().ErrorForm().Visible());
  }
};

QTEST_MAIN(EditorTest)
#include "editor_test.moc"
