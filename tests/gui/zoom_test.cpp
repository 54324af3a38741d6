// zoom_test.cpp: the windows zoomed: the keys from each of the three windows, the main window's look and
// every control's place scaled, 100% given back pixel for pixel, and the zoom kept in the desktop's settings.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/message_dialogs.h"
#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/zoom.h"
#include "program/program.h"
#include "window_test.h"

using kvx::qt::Pixels;

namespace {

enum class Which { Main, Error, Dir };

// How far a grab at a zoom is from the grab at 100%: the zoomed grab scaled back to 100% (each pixel the
// average of those it covers), then the mean difference of a colour channel over every pixel (0 to 255), and
// the share of pixels where a channel differs by more than a quarter of its range; both again with the two
// grabs averaged over blocks of two by two pixels, where edges drawn half a pixel apart agree.
struct Difference {
  double mean = 0;
  double share = 0;
  double blockMean = 0;
  double blockShare = 0;
};

std::pair<double, double> Apart(const QImage& zoomed, const QImage& original, QSize size) {
  const QImage a = zoomed.convertToFormat(QImage::Format_RGB32)
                       .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QImage e = original.convertToFormat(QImage::Format_RGB32)
                       .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  double sum = 0;
  long far = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* re = reinterpret_cast<const QRgb*>(e.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int dr = std::abs(qRed(ra[x]) - qRed(re[x]));
      const int dg = std::abs(qGreen(ra[x]) - qGreen(re[x]));
      const int db = std::abs(qBlue(ra[x]) - qBlue(re[x]));
      sum += dr + dg + db;
      far += std::max({dr, dg, db}) > 64 ? 1 : 0;
    }
  }
  const double pixels = static_cast<double>(a.width()) * a.height();
  return {sum / (3 * pixels), far / pixels};
}

Difference Compare(const QImage& zoomed, const QImage& original) {
  const auto [mean, share] = Apart(zoomed, original, original.size());
  const auto [blockMean, blockShare] = Apart(zoomed, original, original.size() / 2);
  return {mean, share, blockMean, blockShare};
}

}  // namespace

Q_DECLARE_METATYPE(Which)

class ZoomTest : public QObject, protected kvx::test::WindowTest {
  Q_OBJECT

 private:
  kvx::Window& ModelOf(Which which) {
    kvx::Program& program = shown_->program;
    switch (which) {
      case Which::Main: return program.Main();
      case Which::Error: return program.ErrorForm();
      case Which::Dir: return program.DirForm();
    }
    return program.Main();
  }
  // The window shown and active, so that its keys reach it.
  QWidget* Shown(Which which) {
    kvx::Window& window = ModelOf(which);
    window.Show();
    Settle();
    QWidget* top = BindingOf(window).TopWidget();
    return Activate(top) ? top : nullptr;
  }
  int Percent() const { return shown_->platform.WindowZoom().Percent(); }
  static int Kept() {
    kvx::qt::Zoom kept;
    kept.Restore();
    return kept.Percent();
  }
  // Every control's widget, as placed in its window.
  std::vector<QRect> Places(const kvx::Window& window) {
    std::vector<QRect> places;
    const QWidget* top = BindingOf(window).TopWidget();
    for (const kvx::Control* control : window.Controls()) {
      QWidget* widget = WidgetOf(*control);
      while (widget->parentWidget() != top) widget = widget->parentWidget();
      places.push_back(widget->geometry());
    }
    return places;
  }

  QTemporaryDir settings_;

 private slots:
  void initTestCase() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QVERIFY(settings_.isValid());
    // The settings this test keeps go into a scratch folder, never the person's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
  }

  void init() {
    QVERIFY(QDir(settings_.path()).removeRecursively() && QDir().mkpath(settings_.path()));
    QVERIFY(Start());
    QVERIFY(Show(kvx::test::StartUpToo::No));
  }

  void cleanup() { Stop(); }

  void keys_changeTheZoomOfEveryWindow_data() {
    QTest::addColumn<Which>("window");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("percent");
    const int plus = Qt::Key_Plus, equal = Qt::Key_Equal, minus = Qt::Key_Minus, zero = Qt::Key_0;
    QTest::newRow("ctrl+plus zooms in") << Which::Main << QList<int>{plus} << false << 125;
    QTest::newRow("ctrl+= zooms in") << Which::Main << QList<int>{equal} << false << 125;
    QTest::newRow("ctrl+minus zooms out")
        << Which::Main << QList<int>{plus, plus, plus, minus} << false << 150;
    QTest::newRow("ctrl+0 gives 100%") << Which::Main << QList<int>{plus, plus, zero} << false << 100;
    QTest::newRow("250% at most") << Which::Main << QList<int>(9, plus) << false << 250;
    QTest::newRow("100% at least") << Which::Main << QList<int>{plus, minus, minus} << false << 100;
    QTest::newRow("the keypad's keys") << Which::Main << QList<int>{plus, plus, plus, minus} << true << 150;
    QTest::newRow("the keypad's 0") << Which::Main << QList<int>{plus, zero} << true << 100;
    QTest::newRow("from the file window") << Which::Dir << QList<int>{plus, plus} << false << 150;
    QTest::newRow("from the error window")
        << Which::Error << QList<int>{plus, equal, plus, minus} << false << 150;
  }
  void keys_changeTheZoomOfEveryWindow() {
    QFETCH(Which, window);
    QFETCH(QList<int>, keys);
    QFETCH(bool, keypad);
    QFETCH(int, percent);
    QWidget* top = Shown(window);
    QVERIFY(top);
    const Qt::KeyboardModifiers modifiers =
        keypad ? Qt::ControlModifier | Qt::KeypadModifier : Qt::ControlModifier;
    for (const int key : keys) {
      QTest::keyClick(top->focusWidget() ? top->focusWidget() : top, static_cast<Qt::Key>(key), modifiers);
    }
    Settle();
    QCOMPARE(Percent(), percent);
    // The three windows together, each at its twips times the zoom.
    for (const kvx::Window* each : shown_->program.Windows()) {
      QCOMPARE(BindingOf(*each).TopWidget()->size(),
               QSize(Pixels(each->Width(), percent), Pixels(each->Height(), percent)));
    }
    QCOMPARE(Kept(), percent);
  }

  void ctrl0_givesBackTheWindowPixelForPixel() {
    QWidget* top = Shown(Which::Main);
    QVERIFY(top);
    // A digit keyed into a blank box, which a 0 would empty again: Ctrl+0 is no 0 keyed.
    int blank = 1;
    while (shown_->program.Board().BoxGiven[blank] > 0) ++blank;
    kvx::Label& box = shown_->program.Main().H1(blank);
    QTest::mouseClick(WidgetOf(box), Qt::LeftButton);
    Settle();
    QTest::keyClick(top->focusWidget(), Qt::Key_5);
    Settle();
    QCOMPARE(box.Caption(), std::string("5"));
    const QImage before = top->grab().toImage();
    QTest::keyClick(top, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(top, Qt::Key_Plus, Qt::ControlModifier);
    Settle();
    QCOMPARE(top->size(), QSize(1029, 717));
    QTest::keyClick(top, Qt::Key_0, Qt::ControlModifier);
    Settle();
    QCOMPARE(top->size(), QSize(686, 478));
    QCOMPARE(box.Caption(), std::string("5"));
    QCOMPARE(top->grab().toImage(), before);
  }

  void aWindowThatGrows_staysOnTheScreenAsFarAsItFits() {
    QWidget* top = Shown(Which::Main);
    QVERIFY(top);
    const QRect area = top->screen()->availableGeometry();
    for (int step = 0; step < 6; ++step) {
      QTest::keyClick(top, Qt::Key_Plus, Qt::ControlModifier);
      Settle();
      const QRect frame = top->frameGeometry();
      const QString where = QString("%1% at %2,%3 on a screen of %4x%5")
                                .arg(Percent())
                                .arg(frame.left())
                                .arg(frame.top())
                                .arg(area.width())
                                .arg(area.height());
      QVERIFY2(area.contains(frame.topLeft()), qPrintable(where));
      QVERIFY2(frame.right() <= area.right() || frame.left() == area.left(), qPrintable(where));
      QVERIFY2(frame.bottom() <= area.bottom() || frame.top() == area.top(), qPrintable(where));
    }
  }

  void grabAt150_isTheGrabAt100Scaled_data() {
    QTest::addColumn<Which>("window");
    QTest::addColumn<bool>("openedZoomed");
    QTest::addColumn<QString>("shot");
    QTest::addColumn<double>("mostApart");
    // The share of blocks apart, as measured: the main window 0.5%, the error window 0.9%, the file window
    // 1.6% (its lists' frames and its combo boxes' arrows are the style's, at its own size). Each window's
    // text, borders and places left at 100% size would leave 3.1%, 2.3% and 3.4% of them apart (tried, with
    // the fonts unzoomed).
    QTest::newRow("main window") << Which::Main << false << "main_window_150.png" << 0.015;
    QTest::newRow("file window") << Which::Dir << false << "file_window_150.png" << 0.025;
    QTest::newRow("error window") << Which::Error << false << "error_window_150.png" << 0.015;
    // Its widgets are made as it is first shown, at the zoom of the moment.
    QTest::newRow("file window opened at 150%") << Which::Dir << true << "" << 0.025;
  }
  void grabAt150_isTheGrabAt100Scaled() {
    QFETCH(Which, window);
    QFETCH(bool, openedZoomed);
    QFETCH(QString, shot);
    QFETCH(double, mostApart);
    const auto zoomTo150 = [](QWidget* top) {
      QTest::keyClick(top, Qt::Key_Plus, Qt::ControlModifier);
      QTest::keyClick(top, Qt::Key_Plus, Qt::ControlModifier);
      Settle();
    };
    QImage at100, at150;
    std::vector<QRect> places100, places150;
    if (openedZoomed) {
      QWidget* main = Shown(Which::Main);
      QVERIFY(main);
      zoomTo150(main);
      QWidget* top = Shown(window);
      QVERIFY(top);
      at150 = top->grab().toImage();
      places150 = Places(ModelOf(window));
      QTest::keyClick(top, Qt::Key_0, Qt::ControlModifier);
      Settle();
      QCOMPARE(Percent(), 100);
      at100 = top->grab().toImage();
      places100 = Places(ModelOf(window));
    } else {
      QWidget* top = Shown(window);
      QVERIFY(top);
      at100 = top->grab().toImage();
      places100 = Places(ModelOf(window));
      zoomTo150(top);
      QCOMPARE(Percent(), 150);
      at150 = top->grab().toImage();
      places150 = Places(ModelOf(window));
    }
    QCOMPARE(at150.size(),
             QSize(Pixels(ModelOf(window).Width(), 150), Pixels(ModelOf(window).Height(), 150)));
    if (!shot.isEmpty()) {
      QVERIFY(QDir().mkpath(KVX_SCREENSHOT_DIR));
      QVERIFY(at150.save(QString(KVX_SCREENSHOT_DIR) + "/" + shot));
    }
    const Difference difference = Compare(at150, at100);
    qInfo("mean channel difference %.2f of 255, pixels more than 64 apart %.2f%%; in blocks %.2f, %.2f%%",
          difference.mean, 100 * difference.share, difference.blockMean, 100 * difference.blockShare);
    QVERIFY2(difference.blockShare < mostApart, qPrintable(QString::number(difference.blockShare)));
    QVERIFY2(difference.blockMean < 5, qPrintable(QString::number(difference.blockMean)));

    // Every control's place is its place at 100% times 1.5, give or take the rounding of each to a pixel.
    const auto near = [](int zoomed, int original) { return std::abs(zoomed - 1.5 * original) <= 1.5; };
    for (std::size_t i = 0; i < places100.size(); ++i) {
      const QRect a = places150[i], e = places100[i];
      QVERIFY2(near(a.left(), e.left()) && near(a.top(), e.top()) && near(a.width(), e.width()) &&
                   near(a.height(), e.height()),
               qPrintable(QString("%1: %2,%3 %4x%5 at 100%, %6,%7 %8x%9 at 150%")
                              .arg(QString::fromStdString(ModelOf(window).Controls()[i]->Name()))
                              .arg(e.left())
                              .arg(e.top())
                              .arg(e.width())
                              .arg(e.height())
                              .arg(a.left())
                              .arg(a.top())
                              .arg(a.width())
                              .arg(a.height())));
    }
  }

  void messageText_isInTheMessageFontAtTheZoom_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("scale");
    QTest::newRow("a message box at 100%") << 1 << 0 << 1.0;
    QTest::newRow("a message box at 150%") << 1 << 2 << 1.5;
    QTest::newRow("a tall text at 100%") << 300 << 0 << 1.0;
    QTest::newRow("a tall text at 250%") << 300 << 6 << 2.5;
  }
  void messageText_isInTheMessageFontAtTheZoom() {
    QFETCH(int, lines);
    QFETCH(int, steps);
    QFETCH(double, scale);
    kvx::qt::Zoom zoom;
    for (int step = 0; step < steps; ++step) QVERIFY(zoom.Take(kvx::qt::ZoomStep::In));
    std::string text = "Digit 1 is given twice";
    for (int line = 1; line < lines; ++line) text += "\nand again";
    const auto dialog =
        kvx::qt::MakeMessageDialog(text, QMessageBox::Information, QMessageBox::Ok, nullptr, zoom);
    QWidget* shown = lines > 1 ? static_cast<QWidget*>(dialog->findChild<QPlainTextEdit*>("messageText"))
                               : dialog->findChild<QLabel*>("qt_msgbox_label");
    QVERIFY(shown);
    QCOMPARE(shown->font().pointSizeF(), scale * QApplication::font("QMessageBox").pointSizeF());
  }

  void restore_takesTheKeptZoomWhereItIsAStep_data() {
    QTest::addColumn<QVariant>("kept");
    QTest::addColumn<int>("percent");
    QTest::newRow("nothing kept") << QVariant() << 100;
    QTest::newRow("a step") << QVariant(175) << 175;
    QTest::newRow("not a step") << QVariant(137) << 100;
    QTest::newRow("beyond the steps") << QVariant(400) << 100;
    QTest::newRow("not a number") << QVariant("large") << 100;
  }
  void restore_takesTheKeptZoomWhereItIsAStep() {
    QFETCH(QVariant, kept);
    QFETCH(int, percent);
    if (kept.isValid()) QSettings("kvx", "kvx-sudoku").setValue("zoom", kept);
    QCOMPARE(Kept(), percent);
  }

  void zoom_isKeptInTheDesktopsSettingsOnly() {
    QWidget* top = Shown(Which::Main);
    QVERIFY(top);
    const QStringList before = QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QTest::keyClick(top, Qt::Key_Plus, Qt::ControlModifier);
    Settle();
    QCOMPARE(Kept(), 125);
    QVERIFY(QFileInfo::exists(settings_.path() + "/kvx/kvx-sudoku.conf"));
    // The working folder gained no file.
    QCOMPARE(QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  }
};

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
