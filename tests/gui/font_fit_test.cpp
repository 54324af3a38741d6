// font_fit_test.cpp: the windows' type. Each caption of the main window, the error window and the file
// selection window is drawn in FreeSans at the size its layout gives it, none made smaller to fit, and every
// word of it lies inside its widget; the grids' digits, text boxes and lists use FreeSans too.
#include <memory>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"
#include "program/program.h"
#include "window_test.h"

namespace {

const QString kFamily = "FreeSans";
// The size of a control that names none, as the windows were laid out.
constexpr double kDefaultPoints = 8.0;

QString NameOf(const kvx::Control& control) {
  const std::string name =
      control.Index() ? control.Name() + "(" + std::to_string(control.Index()) + ")" : control.Name();
  return kvx::qt::ToQt(control.Owner().Name() + "." + name);
}

// The label that draws a control's caption: the label itself, or the one inside a button or beside a tick
// box.
QLabel* CaptionLabel(const kvx::Control& control, QWidget* widget) {
  switch (control.Kind()) {
    case kvx::ControlKind::Label: return qobject_cast<QLabel*>(widget);
    case kvx::ControlKind::CommandButton: return widget->findChild<QLabel*>();
    case kvx::ControlKind::CheckBox: return widget->parentWidget()->findChild<QLabel*>();
    default: return nullptr;
  }
}

}  // namespace

class FontFitTest : public QObject, protected kvx::test::WindowTest {
  Q_OBJECT

 private:
  // The binding of the window a row names; the file selection window is opened first, as DIR opens it.
  kvx::qt::QtBinding& Opened(const QString& window) {
    if (window == "SudokuDir") {
      shown_->program.Main().SudokuDirectory.RaiseClick();
      Settle();
    }
    for (const auto& binding : shown_->bindings) {
      if (kvx::qt::ToQt(binding->ModelWindow().Name()) == window) return *binding;
    }
    qFatal("no window %s", qPrintable(window));
  }

  static void AddWindowRows() {
    QTest::addColumn<QString>("window");
    for (const char* window : {"SudokuMain", "SudokuShowError", "SudokuDir"}) QTest::newRow(window) << window;
  }

 private slots:
  void initTestCase() {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (!QFontDatabase::hasFamily(kFamily)) {
      QSKIP(
          "FreeSans is not installed (Debian's fonts-freefont-ttf, see scripts/deps.sh): the windows fall "
          "back "
          "to a wider face and some captions are drawn smaller");
    }
  }

  void init() {
    QVERIFY(Start());
    QVERIFY(Show(kvx::test::StartUpToo::No));
  }

  void cleanup() { Stop(); }

  void everyCaption_isDrawnWholeInFreeSansAtItsLaidOutSize_data() { AddWindowRows(); }
  void everyCaption_isDrawnWholeInFreeSansAtItsLaidOutSize() {
    QFETCH(QString, window);
    kvx::qt::QtBinding& binding = Opened(window);
    bool anyCaption = false;
    for (const kvx::Control* control : binding.ModelWindow().Controls()) {
      if (control->Caption().empty()) continue;
      QWidget* widget = binding.WidgetOf(*control);
      const QLabel* label = widget ? CaptionLabel(*control, widget) : nullptr;
      if (!label) continue;
      const QString name = NameOf(*control);
      const kvx::Font& laidOut = control->GetFont();
      const double points = laidOut.points > 0 ? laidOut.points : kDefaultPoints;
      const QFont drawn = label->font();
      QVERIFY2(qFuzzyCompare(drawn.pointSizeF(), points),
               qPrintable(QString("%1 is drawn at %2 pt, laid out at %3 pt")
                              .arg(name)
                              .arg(drawn.pointSizeF())
                              .arg(points)));
      QVERIFY2(drawn.bold() == laidOut.bold && drawn.italic() == laidOut.italic,
               qPrintable(name + " is drawn in another style than its layout's"));
      QVERIFY2(
          QFontInfo(drawn).family() == kFamily,
          qPrintable(QString("%1 is drawn in %2, not %3").arg(name, QFontInfo(drawn).family(), kFamily)));
      // Wrapped as the label wraps it, the caption lies wholly inside the label: no word cut off.
      const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
      const QRect needed = QFontMetrics(drawn).boundingRect(QRect(QPoint(0, 0), label->contentsRect().size()),
                                                            flags, label->text());
      QVERIFY2(needed.width() <= label->contentsRect().width() &&
                   needed.height() <= label->contentsRect().height(),
               qPrintable(QString("%1 \"%2\" needs %3x%4 px and has %5x%6")
                              .arg(name, label->text())
                              .arg(needed.width())
                              .arg(needed.height())
                              .arg(label->contentsRect().width())
                              .arg(label->contentsRect().height())));
      anyCaption = true;
    }
    QVERIFY2(anyCaption, qPrintable(window + " shows no caption"));
  }

  // The choices grid, the Perm value box, the history box and the lists: FreeSans at their layout's size.
  void everyTextBoxAndList_isInFreeSansAtItsLaidOutSize_data() { AddWindowRows(); }
  void everyTextBoxAndList_isInFreeSansAtItsLaidOutSize() {
    QFETCH(QString, window);
    kvx::qt::QtBinding& binding = Opened(window);
    for (const kvx::Control* control : binding.ModelWindow().Controls()) {
      switch (control->Kind()) {
        case kvx::ControlKind::TextBox:
        case kvx::ControlKind::ComboBox:
        case kvx::ControlKind::DriveList:
        case kvx::ControlKind::FolderList:
        case kvx::ControlKind::FileList: break;
        default: continue;
      }
      const QWidget* widget = binding.WidgetOf(*control);
      QVERIFY2(widget, qPrintable(NameOf(*control) + " has no widget"));
      const double points = control->GetFont().points > 0 ? control->GetFont().points : kDefaultPoints;
      const QFontInfo drawn(widget->font());
      QVERIFY2(drawn.family() == kFamily && qFuzzyCompare(widget->font().pointSizeF(), points),
               qPrintable(QString("%1 is in %2 at %3 pt, laid out at %4 pt")
                              .arg(NameOf(*control), drawn.family())
                              .arg(widget->font().pointSizeF())
                              .arg(points)));
    }
  }
};

QTEST_MAIN(FontFitTest)
#include "font_fit_test.moc"
