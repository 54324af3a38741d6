// solve_window_test.cpp: Solve It clicked in the real window on a puzzle that needs the search, the questions
// answered, and the files it writes compared with the ones kvx-sudoku-solve writes for the same puzzle.
#include <algorithm>
#include <memory>
#include <string>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "program/program.h"
#include "window_program.h"

namespace {

using kvx::test::WindowProgram;

constexpr const char* kFixture = "SudokuStall20.txt";

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(missing " + path.toUtf8() + ")";
  return file.readAll();
}

// The bytes after the first line, which names the date and time of the run.
QByteArray AfterFirstLine(const QByteArray& bytes) {
  return bytes.mid(bytes.indexOf("\r\n") + 2);
}
// The bytes before the last line, which names the date and time of the run.
QByteArray BeforeLastLine(const QByteArray& bytes) {
  return bytes.left(bytes.lastIndexOf("\r\n", bytes.size() - 3) + 2);
}

// The puzzle copied into a folder for the window and one for the tool, and the tool run in its own on it.
struct SideBySide {
  QTemporaryDir window, tool;
  QByteArray toolOutput;
  QString failure;

  // False, with why in `failure`, when a copy fails or the tool does not end with status 0.
  bool Run(const char* puzzle, QStringList arguments) {
    const QString fixture = QString(KVX_FIXTURES_DIR) + "/solver/" + puzzle;
    if (!window.isValid() || !tool.isValid() || !QFile::copy(fixture, window.filePath(puzzle)) ||
        !QFile::copy(fixture, tool.filePath(puzzle))) {
      failure = "could not copy " + fixture;
      return false;
    }
    QProcess run;
    run.setWorkingDirectory(tool.path());
    run.start(KVX_SOLVE_TOOL, arguments << puzzle);
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
      failure = "the tool failed: " + run.readAllStandardError();
      return false;
    }
    toolOutput = run.readAllStandardOutput();
    return true;
  }
};

// The puzzle in the folder chosen as the file window's double-click chooses it, ready for Load It.
void Choose(kvx::Program& program, const QTemporaryDir& folder, const char* name) {
  program.SelectPuzzleFile(QDir::toNativeSeparators(folder.filePath(name)).toStdString(), name);
}

}  // namespace

class SolveWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void searchInTheWindow_writesWhatTheToolWrites() {
    // The tool first, in its own folder.
    SideBySide folders;
    QVERIFY2(folders.Run(kFixture, {"--json"}), qPrintable(folders.failure));
    const QByteArray toolReport = folders.toolOutput;
    const QTemporaryDir &windowFolder = folders.window, &toolFolder = folders.tool;

    QVERIFY(QDir::setCurrent(windowFolder.path()));
    WindowProgram shown;
    QVERIFY(QTest::qWaitForWindowExposed(shown.bindings.front()->TopWidget()));
    kvx::qt::QtPlatform& platform = shown.platform;
    kvx::Program& program = shown.program;
    auto& bindings = shown.bindings;

    Choose(program, windowFolder, kFixture);
    QPushButton* solveIt = shown.Button(program.Main().Solvit);
    QVERIFY(solveIt);
    // The first solve pays the window's one-off costs (fonts, first paints); the figure is the best of three.
    // Timed inside the click, as the tool times its solve: the mouse events around it are not the solve's.
    qint64 solveNs = 0;
    program.Main().Solvit.Click = [handler = program.Main().Solvit.Click, &solveNs] {
      QElapsedTimer timer;
      timer.start();
      handler();
      solveNs = timer.nsecsElapsed();
    };
    qint64 bestUs = -1;
    for (int run = 0; run < 3; ++run) {
      QVERIFY(program.LoadSelectedPuzzle());
      QCoreApplication::processEvents();
      kvx::test::AnswerTheSolvesQuestions(platform);
      QTest::mouseClick(solveIt, Qt::LeftButton);
      bestUs = bestUs < 0 ? solveNs / 1000 : std::min(bestUs, solveNs / 1000);
      QCoreApplication::processEvents();
    }
    qInfo("Solve It in the window, best of three: %lld us; the tool: %s", static_cast<long long>(bestUs),
          toolReport.trimmed().constData());

    const auto& asked = platform.AnsweredInAdvance();
    QCOMPARE(asked.size(), std::size_t{9});
    QVERIFY(QString::fromStdString(asked[0]).startsWith("1048576 Perms to do"));
    QVERIFY(QString::fromStdString(asked[1]).startsWith("Do you wish to take a copy"));
    QVERIFY(QString::fromStdString(asked[2]).startsWith("Be warned"));
    QCOMPARE(qobject_cast<QLabel*>(bindings.front()->WidgetOf(program.Main().Label6))->text(),
             QString("ALL DONE!"));
    QVERIFY(bindings.front()->WidgetOf(program.Main().Label9)->isVisible());
    QVERIFY(bindings.front()->WidgetOf(program.Main().Command1)->isVisible());

    const QDir window(windowFolder.path()), fromTool(toolFolder.path());
    QCOMPARE(AfterFirstLine(ReadAll(window.filePath("PermsSudoku.txt"))),
             AfterFirstLine(ReadAll(fromTool.filePath("PermsSudoku.txt"))));
    for (const char* name : {"SudokuStatus.txt", "PermOptions.txt", "PermSudokuStall20.txt",
                             "PermSudokuStall20[2].txt", "SudokuStall20[2].txt"}) {
      QCOMPARE(ReadAll(window.filePath(name)), ReadAll(fromTool.filePath(name)));
    }
    QCOMPARE(BeforeLastLine(ReadAll(window.filePath("AnswersSudokuStall20.txt"))),
             BeforeLastLine(ReadAll(fromTool.filePath("AnswersSudokuStall20.txt"))));
    bindings.clear();
    QDir::setCurrent(QDir::tempPath());
  }

  // A search that runs for seconds keeps the window painting its progress label and answering a close from
  // its title bar, while the clicks and keys wait for it to end.
  void longSearch_paintsItsProgressAndAnswersAClose() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir::setCurrent(folder.path()));
    WindowProgram shown;
    QWidget* top = shown.bindings.front()->TopWidget();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    kvx::Label& progress = shown.program.Main().Label3;
    progress.SetVisible(true);
    QTimer::singleShot(150, top, [top] { top->close(); });
    QElapsedTimer clock;
    clock.start();
    const std::uint64_t paintsBefore = shown.bindings.front()->Paints();
    long long perm = 0;
    bool ended = false;
    try {
      // As the search steps through its perms.
      while (clock.elapsed() < 5000) {
        progress.SetCaption(std::to_string(++perm));
        progress.Refresh();
        shown.platform.KeepResponsive();
      }
    } catch (const kvx::ProgramEnded&) {
      ended = true;
    }
    QVERIFY2(ended, "the close was not answered during the search");
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("answered after %1 ms").arg(clock.elapsed())));
    QVERIFY(shown.platform.Ended());
    QVERIFY(shown.bindings.front()->Paints() - paintsBefore >= 3);
    shown.bindings.clear();
    QDir::setCurrent(QDir::tempPath());
  }

  // Step mode in the real window: every placement waits inside the window's own event loop until Step is
  // clicked, and the window keeps answering meanwhile.
  void stepMode_waitsForEveryStepClick() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir::setCurrent(folder.path()));
    WindowProgram shown;
    QVERIFY(QTest::qWaitForWindowExposed(shown.bindings.front()->TopWidget()));
    kvx::Program& program = shown.program;
    auto& bindings = shown.bindings;
    QTest::mouseClick(shown.Button(program.Main().StepMode), Qt::LeftButton);
    QCOMPARE(program.Board().InStepMode, 1);

    // Clicks Step whenever a pause shows its label, as a person would; counts what each pause showed.
    int stepClicks = 0;
    QStringList captions;
    QTimer stepper;
    stepper.setInterval(1);
    QObject::connect(&stepper, &QTimer::timeout, [&] {
      QWidget* pause = bindings.front()->WidgetOf(program.Main().Label7);
      if (!pause->isVisible()) return;
      captions << qobject_cast<QLabel*>(bindings.front()->WidgetOf(program.Main().TrackIt))->text();
      ++stepClicks;
      QTest::mouseClick(shown.Button(program.Main().StepIt), Qt::LeftButton);
    });
    stepper.start();
    QTest::mouseClick(shown.Button(program.Main().Solvit), Qt::LeftButton);
    stepper.stop();

    int blanksAtStart = 0;
    for (int b = 1; b <= 81; ++b) blanksAtStart += program.Board().StartGrid[b].empty();
    QCOMPARE(stepClicks, blanksAtStart);  // the first game falls to the rules, one pause per placement
    QCOMPARE(program.Board().StepCount, blanksAtStart);
    QCOMPARE(program.Main().Label8.Caption(), std::to_string(blanksAtStart));
    QVERIFY(captions.front().contains(" to box "));
    QVERIFY(program.Main().Label6.Visible());
    // Back at the event loop, the window shows what the finish brought back, with the focus where it put it.
    QCoreApplication::processEvents();
    QVERIFY(bindings.front()->WidgetOf(program.Main().Command1)->isVisible());
    QCOMPARE(QApplication::focusWidget(), bindings.front()->WidgetOf(program.Main().Command1));
    bindings.clear();
    QDir::setCurrent(QDir::tempPath());
  }

  // kvx-sudoku-solve --explain prints what the window's step mode shows at each pause, in order, through the
  // perms too, and writes the files the window writes.
  void explainedSolve_isTheWindowsStepMode() {
    constexpr const char* kPuzzle = "SudokuFewPerms.txt";
    SideBySide folders;
    QVERIFY2(folders.Run(kPuzzle, {"--explain", "--json"}), qPrintable(folders.failure));
    const QTemporaryDir &windowFolder = folders.window, &toolFolder = folders.tool;
    const QJsonObject report = QJsonDocument::fromJson(folders.toolOutput).object();
    QVERIFY(report["perms_tried"].toInt() > 0);
    QStringList explained;
    for (const QJsonValue& text : report["explanations"].toArray()) explained << text.toString();

    QVERIFY(QDir::setCurrent(windowFolder.path()));
    WindowProgram shown;
    QVERIFY(QTest::qWaitForWindowExposed(shown.bindings.front()->TopWidget()));
    kvx::Program& program = shown.program;
    auto& bindings = shown.bindings;
    Choose(program, windowFolder, kPuzzle);
    QVERIFY(program.LoadSelectedPuzzle());
    QTest::mouseClick(shown.Button(program.Main().StepMode), Qt::LeftButton);
    kvx::test::AnswerTheSolvesQuestions(shown.platform);
    QStringList shownTexts;
    QTimer stepper;
    stepper.setInterval(0);
    QObject::connect(&stepper, &QTimer::timeout, [&] {
      if (!bindings.front()->WidgetOf(program.Main().Label7)->isVisible()) return;
      shownTexts << qobject_cast<QLabel*>(bindings.front()->WidgetOf(program.Main().TrackIt))->text();
      QTest::mouseClick(shown.Button(program.Main().StepIt), Qt::LeftButton);
    });
    stepper.start();
    QTest::mouseClick(shown.Button(program.Main().Solvit), Qt::LeftButton);
    stepper.stop();

    int blanksAtStart = 0;
    for (int b = 1; b <= 81; ++b) blanksAtStart += program.Board().BoxGiven[b] == 0;
    QCOMPARE(blanksAtStart, 57);
    // More pauses than the rules' placements before the stall: the perms' placements are explained too.
    QVERIFY(shownTexts.size() > blanksAtStart - report["blanks_at_stall"].toInt());
    QCOMPARE(explained, shownTexts);
    const QDir window(windowFolder.path()), fromTool(toolFolder.path());
    for (const char* name : {"SudokuStatus.txt", "PermOptions.txt", "PermSudokuFewPerms.txt"})
      QCOMPARE(ReadAll(window.filePath(name)), ReadAll(fromTool.filePath(name)));
    bindings.clear();
    QDir::setCurrent(QDir::tempPath());
  }
};

QTEST_MAIN(SolveWindowTest)
#include "solve_window_test.moc"
