// main_window_test.cpp: the main window as real Qt widgets: its look after start, clicks and keys on real
// widgets, the long message box and the coalescing of Refresh().
#include <memory>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include "platform/qt/message_dialogs.h"
#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/widgets.h"
#include "program/program.h"
#include "program/program_probe.h"
#include "window_test.h"

using kvx::qt::Pixels;

namespace {

// The limits let in pure blue and its darker edge blends but keep out the cyan behind it: (0, 60,
// 255) counts, while cyan (0, 255, 255) fails on green.
bool IsBlueText(QColor c) {
  return c.blue() > 180 && c.red() < 90 && c.green() < 90;
}

int CountPixels(const QImage& image, const std::function<bool(QColor)>& test) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += test(image.pixelColor(x, y)) ? 1 : 0;
  }
  return count;
}

// A window with the list controls the file selection window is made of.
class ListsWindow : public kvx::Window {
 public:
  // The controls are declared below, yet they are built before this body runs, so the moves act on
  // finished objects. Positions and sizes are in twips, as in the real windows.
  ListsWindow() : Window("Lists", "Lists", 6000, 4500) {
    Combo1.Move(120, 120, 2400, 315);
    Drive1.Move(120, 600, 2400, 315);
    Dir1.Move(120, 1080, 2400, 1500);
    File1.Move(3000, 120, 2400, 3000);
  }
  kvx::ComboBox Combo1{*this, "Combo1"};
  kvx::DriveList Drive1{*this, "Drive1"};
  kvx::FolderList Dir1{*this, "Dir1"};
  kvx::FileList File1{*this, "File1"};
};

}  // namespace

// Each test gets its own program and window: init() brings them up and cleanup() takes them down,
// so no test sees the board or the handlers another one changed. QObject has to stay the first
// base, because moc requires it.
class MainWindowTest : public QObject, protected kvx::test::WindowTest {
  Q_OBJECT

 private:
  kvx::SudokuMain& Main() { return shown_->program.Main(); }
  // The first binding belongs to the main window; the tests further down reach the error window as
  // bindings[1].
  kvx::qt::QtBinding& MainBinding() { return *shown_->bindings.front(); }
  QWidget* Top() { return MainBinding().TopWidget(); }
  template <class W>
  W* WidgetOf(const kvx::Control& control) {
    // Gives null when the control's widget is of another class, so W has to match the widget the
    // binding makes for that control.
    return qobject_cast<W*>(MainBinding().WidgetOf(control));
  }
  // Lets the deferred push of model changes run.
  int FirstBox(bool given) {
    // Boxes are numbered from 1, which leaves 0 free to mean that no box matches.
    for (int b = 1; b <= kvx::topo::kBoxes; ++b) {
      if ((shown_->program.Board().BoxGiven[b] > 0) == given) return b;
    }
    return 0;
  }

 private slots:
  // One fixed style for the whole run, so the pixel checks do not depend on the desktop's native
  // look.
  void initTestCase() { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  void init() {
    QVERIFY(Start());
    QVERIFY(Show(kvx::test::StartUpToo::No));
    // Top() reaches through shown_, so this has to follow the steps that set the program up. A
    // failure in any of the three stops the test function from running.
    QVERIFY(Activate(Top()));
  }

  void cleanup() { Stop(); }

  void windowAfterStart_isDrawnAsDesigned() {
    QCOMPARE(Top()->windowTitle(), QString("KVX Sudoku 29MAR06"));
    QCOMPARE(Top()->size(), QSize(Pixels(10290), Pixels(7170)));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(Top()->minimumSize(), Top()->maximumSize());

    // The checks below use widget coordinates directly as image pixels, which agree at a device
    // pixel ratio of 1.
    const QImage shot = Top()->grab().toImage();
    QVERIFY(QDir().mkpath(KVX_SCREENSHOT_DIR));
    QVERIFY(shot.save(QString(KVX_SCREENSHOT_DIR) + "/main_window.png"));

    // A given box: cyan behind blue digits.
    const int given = FirstBox(true);
    QVERIFY(given > 0);
    const QRect box = WidgetOf<QLabel>(Main().H1(given))->geometry();
    // Boxes repeat every 480 twips and are 375 wide, leaving a gap of 105. A box in column 3 of
    // row 2 has its left at 240 + 480 * 2 = 1200 and its top at 360 + 480 * 1 = 840.
    QCOMPARE(box, QRect(Pixels(240 + 480 * (kvx::topo::ColumnOf(given) - 1)),
                        Pixels(360 + 480 * (kvx::topo::RowOf(given) - 1)), Pixels(375), Pixels(375)));
    const QImage boxImage = shot.copy(box);
    // One pixel in from the bottom left corner, where the digit does not reach, so the colour read
    // is the background's.
    QCOMPARE(boxImage.pixelColor(1, boxImage.height() - 2), QColor(0, 255, 255));
    QVERIFY2(CountPixels(boxImage, IsBlueText) > 5, "the given digit is drawn in blue");
    QCOMPARE(WidgetOf<QLabel>(Main().H1(given))->text(),
             QString::number(shown_->program.Board().BoxValue[given]));

    // Every shown control sits where its twips say.
    for (const kvx::Control* control : Main().Controls()) {
      if (control->Kind() == kvx::ControlKind::Line) continue;
      const QWidget* widget = MainBinding().WidgetOf(*control);
      // Some controls are a widget inside a holder, as the check box is, which shares its parent
      // with its caption label. The holder is then what carries the control's position and size.
      const QWidget* placed = widget->parentWidget() == Top() ? widget : widget->parentWidget();
      const QString name = placed->objectName();
      QCOMPARE(placed->isVisible(), control->Visible());
      QVERIFY2(placed->geometry() == QRect(Pixels(control->Left()), Pixels(control->Top()),
                                           Pixels(control->Width()), Pixels(control->Height())),
               qPrintable(name));
    }

    // The sixteen lines are drawn in black across both grids: one pixel on each.
    int lines = 0;
    for (int n = 1; n <= 16; ++n) {
      const kvx::Line& line = *Main().Lines[n];
      const QPoint middle(Pixels((line.X1() + line.X2()) / 2), Pixels((line.Y1() + line.Y2()) / 2));
      if (shot.pixelColor(middle) == QColor(Qt::black)) ++lines;
    }
    // Counting the lines instead of checking each one makes a failure tell how many were found.
    QCOMPARE(lines, 16);
    // Tool tips: a button's text, and a blank box's choices on its right-hand box.
    QCOMPARE(MainBinding().WidgetOf(Main().ShowBoxNos)->toolTip(),
             QString("Shows the numbers for each of the 81 boxes"));
    const int blank = FirstBox(false);
    // Checked first, since two empty tips would also compare equal below.
    QVERIFY(!Main().H3(blank).ToolTip().empty());
    QCOMPARE(MainBinding().WidgetOf(Main().H3(blank))->toolTip(),
             QString::fromStdString(Main().H3(blank).ToolTip()));
    // The right-hand grid is cyan.
    const QRect rhs = MainBinding().WidgetOf(Main().H3(1))->geometry();
    QCOMPARE(shot.pixelColor(rhs.center() + QPoint(0, rhs.height() / 3)), QColor(0, 255, 255));
  }

  void buttonCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // The leading space belongs to the expected caption, and the comparison is exact.
    QTest::newRow("Show Box Nos") << "ShowBoxNos"
                                  << " Show Box Nos";
    QTest::newRow("Show Choices") << "Workings"
                                  << "Show Choices";
    QTest::newRow("Set New Game") << "Command1"
                                  << "Set New Game";
    QTest::newRow("Solve It") << "Solvit"
                              << "Solve It";
    QTest::newRow("Key Press ?") << "Check1"
                                 << "Key Press ?";
  }
  void buttonCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    // The lookup goes by object name, so the names in the data rows are those of the controls, not
    // their captions.
    auto* widget = Top()->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(widget->findChild<QLabel*>()->text(), caption);
    QVERIFY(widget->isVisible());
  }

  void boxColour_turnsBoxesWhite() {
    QTest::mouseClick(WidgetOf<QPushButton>(Main().AlternateColour), Qt::LeftButton);
    Settle();
    QCOMPARE(Main().H1(40).BackColour(), kvx::colour::White);
    const QImage shot = Top()->grab().toImage();
    // The casts give both grids' boxes one common type, which the braced list needs.
    for (kvx::Control* control :
         {static_cast<kvx::Control*>(&Main().H1(40)), static_cast<kvx::Control*>(&Main().H3(40))}) {
      const QRect area = MainBinding().WidgetOf(*control)->geometry();
      // QRect's bottom() is the last row inside the box, so this reads one pixel in from the
      // corner, clear of the text.
      QCOMPARE(shot.pixelColor(area.left() + 1, area.bottom() - 1), QColor(Qt::white));
    }
  }

  void showBoxNos_numbersTheRightGrid() {
    QTest::mouseClick(WidgetOf<QPushButton>(Main().ShowBoxNos), Qt::LeftButton);
    Settle();
    for (int b = 1; b <= kvx::topo::kBoxes; ++b) {
      QCOMPARE(dynamic_cast<kvx::qt::TextArea*>(MainBinding().WidgetOf(Main().H3(b)))->Text(),
               QString::number(b));
    }
  }

  void checkBoxClick_raisesClickOnce() {
    int clicks = 0;
    // The handler is copied before it is replaced, so the program's own reaction still runs behind
    // the counter. The replacement refers to this function's locals and must not be raised after
    // it returns.
    const auto original = Main().Check1.Click;
    Main().Check1.Click = [&] {
      ++clicks;
      if (original) original();
    };
    auto* tick = WidgetOf<QCheckBox>(Main().Check1);
    QVERIFY(tick);
    QTest::mouseClick(tick, Qt::LeftButton);
    Settle();
    // The click travels from widget to model, and the model's state is then pushed to the widget
    // again. A count of 2 would mean that this push came back as another click.
    QCOMPARE(clicks, 1);
    QCOMPARE(Main().Check1.Value(), 1);
    QVERIFY(tick->isChecked());

    // The caption toggles it back, as a click on the box does.
    QTest::mouseClick(tick->parentWidget()->findChild<QLabel*>(), Qt::LeftButton);
    Settle();
    QCOMPARE(clicks, 2);
    QCOMPARE(Main().Check1.Value(), 0);
    QVERIFY(!tick->isChecked());
  }

  void modelChange_isMirroredWithoutRaisingEvents() {
    int clicks = 0, keys = 0;
    Main().Check1.Click = [&] { ++clicks; };
    Main().Text1.KeyPress = [&](int&) { ++keys; };
    Main().Check1.SetValue(1);  // the model's own Click, once
    Main().Text1.SetText("123");
    Main().Label1.SetVisible(true);
    Settle();
    // Counted only after Settle(), because an echo from the widgets could appear only once the
    // changes have been pushed to them.
    QCOMPARE(clicks, 1);
    QCOMPARE(keys, 0);
    QVERIFY(WidgetOf<QCheckBox>(Main().Check1)->isChecked());
    QCOMPARE(Main().Text1.Text(), std::string("123"));
    QVERIFY(WidgetOf<QLabel>(Main().Label1)->isVisible());
  }

  void digitKeyedIntoClickedBox() {
    const int blank = FirstBox(false);
    QVERIFY(blank > 0);
    // The box's own answer is keyed, so the digit agrees with the rest of the puzzle.
    const int digit = shown_->program.Board().BoxAnswer[blank];
    QVERIFY(digit >= 1 && digit <= 9);
    QTest::mouseClick(WidgetOf<QLabel>(Main().H1(blank)), Qt::LeftButton);
    Settle();
    // The clicked label only picks the box; the key goes to whichever widget holds the focus, as a
    // person's would.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, static_cast<char>('0' + digit));
    Settle();
    QCOMPARE(Main().H1(blank).Caption(), std::to_string(digit));
    QCOMPARE(shown_->program.Board().BoxValue[blank], digit);
    QCOMPARE(WidgetOf<QLabel>(Main().H1(blank))->text(), QString::number(digit));
  }

  void longMessage_fitsTheScreenAndScrolls_data() {
    QTest::addColumn<QString>("text");
    QString list;
    for (int i = 1; i <= 162; ++i) list += QString("Box %1 answer does not agree\r\n").arg(i);
    QTest::newRow("validation list of 162 lines") << list;
    QString perms = "Possible solutions at Perms\n\r";
    // One line of numbers from 7 to 28000, which can be broken only at its spaces.
    for (int i = 1; i <= 4000; ++i) perms += QString(" %1").arg(i * 7);
    QTest::newRow("summary naming thousands of perms") << perms;
    // Without a space to break at, this text keeps to the width and gains a vertical scroll range
    // only if it is wrapped inside the word.
    QTest::newRow("one word wider than the screen") << QString(20000, 'x');
  }
  void longMessage_fitsTheScreenAndScrolls() {
    QFETCH(QString, text);
    auto dialog = kvx::qt::MakeMessageDialog(text.toStdString(), QMessageBox::Warning, QMessageBox::Ok);
    // show() returns at once, where exec() would block the checks below. The frame size and scroll
    // range are read only after the window is exposed and laid out.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(dialog->frameGeometry().height() <= screen.height());
    QVERIFY(dialog->frameGeometry().width() <= screen.width());
    auto* area = dialog->findChild<QPlainTextEdit*>("messageText");
    QVERIFY(area);
    QCOMPARE(area->toPlainText(), kvx::qt::DisplayText(text.toStdString()));
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QVERIFY(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
  }

  void longQuestion_answersWithTheButtonPressed() {
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "Perm " + std::to_string(i) + "\n\r";
    // Queued before Ask(), which does not return until the question is answered; the timer fires
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (auto* buttons = modal->findChild<QDialogButtonBox*>())
        buttons->button(QDialogButtonBox::No)->click();
    });
    QCOMPARE(
        shown_->platform.Ask(kvx::Question::Summary, text, kvx::Buttons::YesNo, kvx::MessageKind::Question),
        kvx::Answer::No);
  }

  void shortMessage_isAPlainMessageBox() {
    // The tags must appear as typed, hence the check for plain text below: left to detect the
    // format itself, QMessageBox could take them for markup. Each lone carriage return has to
    // become a line break.
    const std::string text = "Full path name = \r\rC:\\<b>x</b>.txt";
    auto dialog = kvx::qt::MakeMessageDialog(text, QMessageBox::Information, QMessageBox::Ok);
    auto* box = qobject_cast<QMessageBox*>(dialog.get());
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QString("Sudoku"));
    QCOMPARE(box->text(), QString("Full path name = \n\nC:\\<b>x</b>.txt"));
    QCOMPARE(box->textFormat(), Qt::PlainText);
  }

  void refresh_millionCallsCoalesce() {
    kvx::Label& label = Main().Label3;
    label.SetVisible(true);
    Settle();
    const std::uint64_t paintsBefore = MainBinding().Paints();
    QElapsedTimer elapsed;
    elapsed.start();
    constexpr int kCalls = 1'000'000;
    for (int i = 1; i <= kCalls; ++i) {
      // The caption changes on every 1000th call, the last included, so it ends as 1000000.
      if (i % 1000 == 0) label.SetCaption(std::to_string(i));
      label.Refresh();
    }
    const qint64 ms = elapsed.elapsed();
    const std::uint64_t paints = MainBinding().Paints() - paintsBefore;
    qInfo("%d Refresh() calls in %lld ms, %llu paints", kCalls, ms, static_cast<unsigned long long>(paints));
    // At most one paint a frame, plus the first and the last.
    QVERIFY2(paints <= static_cast<std::uint64_t>(ms / 16 + 2),
             qPrintable(QString("%1 paints in %2 ms").arg(paints).arg(ms)));
    // The last caption may still be waiting for its paint when the loop ends, so this retries
    // while events run.
    QTRY_COMPARE(WidgetOf<QLabel>(label)->text(), QString::number(kCalls));
  }

  void listControls_mirrorTheModelAndRaiseItsEvents() {
    ListsWindow window;
    // Declared after the window, so the binding is destroyed first, while the controls it refers
    // to still exist.
    kvx::qt::QtBinding binding(shown_->platform, window);
    int comboClicks = 0, folderChanges = 0, fileClicks = 0, fileDoubleClicks = 0;
    window.Combo1.Click = [&] { ++comboClicks; };
    window.Dir1.Change = [&] { ++folderChanges; };
    window.File1.Click = [&] { ++fileClicks; };
    window.File1.DblClick = [&] { ++fileDoubleClicks; };
    window.Show();
    QVERIFY(QTest::qWaitForWindowExposed(binding.TopWidget()));

    // The combo box shows the model's sorted order, so its second row is the model's second item.
    window.Combo1.SetSorted(true);
    // Added in reverse order, so that D:\More reaches the second row only through sorting.
    window.Combo1.AddItem("D:\\More");
    window.Combo1.AddItem("C:\\Puzzles");
    // The folder list reads its folder when its path is set.
    QVERIFY(QDir(folder_->path()).mkpath("alpha"));
    QVERIFY(QDir(folder_->path()).mkpath("beta"));
    window.Dir1.SetPath(folder_->path().toStdString());
    // The files are made before File1 gets its path, so they are there when the list is filled.
    // Each is left empty and closed at the end of its turn.
    for (const char* name : {"one.txt", "two.txt"}) {
      QFile file(QDir(folder_->path()).filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    window.File1.SetPath(folder_->path().toStdString());
    Settle();
    QCOMPARE(folderChanges, 1);

    auto* combo = qobject_cast<QComboBox*>(binding.WidgetOf(window.Combo1));
    QCOMPARE(combo->count(), 2);
    // Emitted by hand because changing the index from code does not raise activated(), which
    // stands for a person's choice.
    emit combo->activated(1);
    QCOMPARE(window.Combo1.Text(), std::string("D:\\More"));
    QCOMPARE(comboClicks, 1);
    // The drives differ between machines, so only the presence of one is checked.
    QVERIFY(qobject_cast<QComboBox*>(binding.WidgetOf(window.Drive1))->count() >= 1);

    auto* folders = qobject_cast<QListWidget*>(binding.WidgetOf(window.Dir1));
    QCOMPARE(folders->count(), static_cast<int>(window.Dir1.Entries().size()));
    for (int row = 0; row < folders->count(); ++row) {
      QCOMPARE(folders->item(row)->text(),
               QString::fromStdString(window.Dir1.Entries()[static_cast<std::size_t>(row)].text));
    }
    const auto beta = folders->findItems("beta", Qt::MatchExactly);
    QCOMPARE(beta.size(), 1);
    emit folders->itemDoubleClicked(beta.first());
    QCOMPARE(window.Dir1.Path(), QDir::toNativeSeparators(folder_->path() + "/beta").toStdString());
    // The model has already changed here, but the widget's rows follow only after Settle(), and
    // its first row then names the opened folder.
    QCOMPARE(folderChanges, 2);
    Settle();
    QCOMPARE(folders->item(0)->text(), QDir::toNativeSeparators(folder_->path() + "/beta"));

    auto* files = qobject_cast<QListWidget*>(binding.WidgetOf(window.File1));
    QCOMPARE(files->count(), 2);
    const QPoint second = files->visualItemRect(files->item(1)).center();
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(window.File1.FileName(), std::string("two.txt"));
    QCOMPARE(fileClicks, 1);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, second);
    // A simulated double click also contains an ordinary press and release, so only the double
    // clicks are counted here.
    QCOMPARE(fileDoubleClicks, 1);
  }

  void closingMainWindow_endsTheProgramAlsoFromAWait() {
    // A step pause waits like this until a click sets its flag; closing the window must end it at once.
    QTimer::singleShot(0, [this] { Top()->close(); });
    // The loop has no exit of its own: the queued close is handled inside Yield(), and the
    // exception thrown there is the only way out.
    QVERIFY_THROWS_EXCEPTION(kvx::ProgramEnded, [this] {
      for (;;) shown_->platform.Yield();
    }());
    QVERIFY(shown_->platform.Ended());
    QVERIFY(!Top()->isVisible());
    QVERIFY(!shown_->bindings[1]->TopWidget()->isVisible());
  }

  void errorWindow_showsTheReportAndAnswersTheDoubleClick() {
    kvx::ProgramProbe(shown_->program).Errors().ErrorContext = "Problem Trying to Change Drive";
    shown_->program.ReportError(kvx::RunTimeError(kvx::err::FileNotFound));
    Settle();
    QWidget* top = shown_->bindings[1]->TopWidget();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QCOMPARE(top->windowTitle(), QString("KVX Sudoku Error Message"));
    QCOMPARE(top->size(), QSize(Pixels(4680), Pixels(4260)));
    const kvx::SudokuShowError& form = shown_->program.ErrorForm();
    auto* number = qobject_cast<QLabel*>(shown_->bindings[1]->WidgetOf(form.Label3));
    QCOMPARE(number->text(), QString("Error number 53"));
    const QImage shot = top->grab().toImage();
    QVERIFY(QDir().mkpath(KVX_SCREENSHOT_DIR));
    QVERIFY(shot.save(QString(KVX_SCREENSHOT_DIR) + "/error_window.png"));
    // The panels' red frames.
    const QRect frame = shown_->bindings[1]->WidgetOf(form.Shape1)->geometry();
    // The middle of the shape's top edge lies on its outline, away from the corners.
    QCOMPARE(shot.pixelColor(frame.center().x(), frame.top()), QColor(Qt::red));

    QString shown;
    // Queued first because the double click blocks in the message box until it is accepted. If no
    // box appears, the text stays empty and the comparison below fails.
    QTimer::singleShot(0, [&shown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->accept();
      }
    });
    QTest::mouseDClick(qobject_cast<QLabel*>(shown_->bindings[1]->WidgetOf(form.Label7)), Qt::LeftButton);
    QCOMPARE(shown, QString("Full path name = \n\n") +
                        QString::fromStdString(shown_->program.Files().ChosenFilePath));
  }
};

// The class is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
