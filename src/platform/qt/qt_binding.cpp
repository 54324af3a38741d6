// qt_binding.cpp: the widgets that stand for the controls, the deferred push of model changes to them, and
// the widgets' events raised on the controls.
#include "platform/qt/qt_binding.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextEdit>

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/qt/qt_platform.h"

namespace kvx::qt {

namespace {

using namespace std::chrono_literals;

// At most one paint a control in this time; the last state is painted once it has passed.
constexpr auto kFrame = 16ms;
// The default face's size where a control names none, as the window's designer saw it.
constexpr double kDefaultPoints = 8.0;

QColor ToQt(Colour c) {
  return QColor(c.r, c.g, c.b);
}
QString ToQt(const std::string& text) {
  return QString::fromStdString(text);
}

QFont FontFor(const Font& f) {
  QFont font = QApplication::font();
  // A face the host lacks falls back to Qt's nearest match.
  if (!f.face.empty()) font.setFamilies({ToQt(f.face), font.family()});
  font.setPointSizeF(f.points > 0 ? f.points : kDefaultPoints);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  return font;
}

Qt::Alignment AlignmentFor(Align align) {
  return (align == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

// The character code of a key press, 13 for Enter; 0 for keys that give none.
int KeyAscii(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 0;
    default:
      break;
  }
  const QString text = event.text();
  if (text.size() == 1 && text[0].unicode() > 0 && text[0].unicode() < 128) return text[0].unicode();
  return 0;
}

// An event filter that runs a function.
class Hook : public QObject {
 public:
  Hook(QObject* watched, std::function<bool(QEvent*)> filter) : QObject(watched), filter_(std::move(filter)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override { return filter_(event); }

 private:
  std::function<bool(QEvent*)> filter_;
};

class TopLevel : public QWidget {
 public:
  std::function<void()> onClose;

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->accept();
    if (onClose) onClose();
  }
};

// A label that reports clicks (a release inside it) and double-clicks; the release that ends a double-click
// is not a second click.
class ClickLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick;
  std::function<void()> onDblClick;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    if (std::exchange(afterDouble_, false)) return;
    if (rect().contains(event->position().toPoint()) && onClick) onClick();
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    afterDouble_ = true;
    if (onDblClick) onDblClick();
  }

 private:
  bool afterDouble_ = false;
};

// A push button whose caption wraps over several lines, as the narrow buttons of the windows need.
class Button : public QPushButton {
 public:
  explicit Button(QWidget* parent) : QPushButton(parent), text_(new QLabel(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(text_);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    text_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QLabel* Text() const { return text_; }

 private:
  QLabel* text_;
};

// The box of a check box: a person's click toggles it, then its release is reported.
class TickBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  std::function<void()> onRelease;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QCheckBox::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && onRelease) onRelease();
  }
};

// A check box with a caption that wraps; a click on the caption toggles the box as a click on it does.
class CheckWidget : public QWidget {
 public:
  explicit CheckWidget(QWidget* parent)
      : QWidget(parent), tick_(new TickBox(this)), text_(new ClickLabel(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(2);
    layout->addWidget(tick_);
    layout->addWidget(text_, 1);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text_->onClick = [this] {
      tick_->click();
      if (tick_->onRelease) tick_->onRelease();
    };
  }
  TickBox* Tick() const { return tick_; }
  QLabel* Text() const { return text_; }

 private:
  TickBox* tick_;
  ClickLabel* text_;
};

class ShapeWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QColor colour;
  int width = 1;
  bool rounded = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, rounded);
    painter.setPen(QPen(colour, width));
    const double half = width / 2.0;
    const QRectF area = QRectF(rect()).adjusted(half, half, -half, -half);
    if (rounded) {
      const double radius = std::min(area.width(), area.height()) / 8.0;
      painter.drawRoundedRect(area, radius, radius);
    } else {
      painter.drawRect(area);
    }
  }
};

class LineWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QPoint from, to;
  QColor colour = Qt::black;
  int width = 1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(from, to);
  }
};

// The caption's font, made smaller where the host's face is wider than the designer's and a wrapped caption
// would not fit its control; never below a readable size.
void FitCaption(QLabel* label, QFont font, const QString& caption, QSize area) {
  constexpr double kSmallest = 6.0;
  while (font.pointSizeF() > kSmallest) {
    const QFontMetrics metrics(font);
    // One line that fits needs no wrapping to measure: the common case, and the cheap one.
    if (!caption.contains('\n') && metrics.horizontalAdvance(caption) <= area.width() &&
        metrics.height() <= area.height()) {
      break;
    }
    const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), 10000),
                                              Qt::AlignCenter | Qt::TextWordWrap, caption);
    if (needed.width() <= area.width() && needed.height() <= area.height()) break;
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  label->setFont(font);
  label->setText(caption);
}

void SetColours(QWidget* widget, std::optional<Colour> back, Colour fore, QPalette::ColorRole backRole,
                QPalette::ColorRole foreRole) {
  QPalette palette = widget->palette();
  if (back) palette.setColor(backRole, ToQt(*back));
  palette.setColor(foreRole, ToQt(fore));
  widget->setPalette(palette);
  widget->setAutoFillBackground(back.has_value());
}

QString ButtonStyle(Colour c) {
  const QColor back = ToQt(c);
  return QString(
             "QPushButton { background-color: %1; border: 1px solid #404040; border-radius: 2px; }"
             "QPushButton:pressed { background-color: %2; }"
             "QPushButton:focus { border: 2px solid #000000; }")
      .arg(back.name(), back.darker(120).name());
}

}  // namespace

QtBinding::QtBinding(QtPlatform& platform, Window& window)
    : platform_(platform), window_(window), top_(std::make_unique<TopLevel>()) {
  Build();
  window_.SetObserver(this);
  platform_.Register(this);
  paintTimer_.setSingleShot(true);
  paintTimer_.setInterval(kFrame);
  QObject::connect(&paintTimer_, &QTimer::timeout, this, [this] { PaintPending(); });
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    const auto it = byWidget_.find(now);
    if (it != byWidget_.end()) window_.FocusMovedTo(it->second);
  });
}

QtBinding::~QtBinding() {
  platform_.Unregister(this);
  window_.SetObserver(nullptr);
  // The widgets go first, while everything their signals reach is still alive, and with those signals quiet.
  QObject::disconnect(qApp, nullptr, this, nullptr);
  for (const Bound& bound : bound_) {
    bound.widget->blockSignals(true);
    if (bound.focusable) bound.focusable->blockSignals(true);
  }
  top_.reset();
}

std::vector<std::unique_ptr<QtBinding>> BindAll(QtPlatform& platform, const std::vector<Window*>& windows) {
  std::vector<std::unique_ptr<QtBinding>> bindings;
  for (Window* window : windows) bindings.push_back(std::make_unique<QtBinding>(platform, *window));
  return bindings;
}

QWidget* QtBinding::WidgetOf(const Control& control) const {
  const auto it = index_.find(&control);
  if (it == index_.end()) return nullptr;
  const Bound& bound = bound_[it->second];
  return bound.focusable ? bound.focusable : bound.widget;
}

QtBinding::Bound& QtBinding::Entry(const Control& control) {
  if (&control == lastControl_) return *lastBound_;
  lastControl_ = &control;
  lastBound_ = &bound_[index_.at(&control)];
  return *lastBound_;
}

void QtBinding::Build() {
  auto* top = static_cast<TopLevel*>(top_.get());
  top->setWindowTitle(ToQt(window_.Caption()));
  // The window whose closing ends the program may be minimised; the secondary windows have no such button.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
  if (window_.Unload) flags |= Qt::WindowMinimizeButtonHint;
  top->setWindowFlags(flags);
  top->setFixedSize(Pixels(window_.Width()), Pixels(window_.Height()));
  top->onClose = [this] {
    if (window_.Unload) {
      Raise(window_.Unload);
    } else {
      window_.Hide();
    }
  };
  bound_.reserve(window_.Controls().size());
  for (Control* control : window_.Controls()) {
    index_[control] = bound_.size();
    bound_.push_back(Bound{control});
  }
  for (Bound& bound : bound_) {
    BuildControl(bound);
    byWidget_[bound.widget] = bound.control;
    if (bound.focusable) byWidget_[bound.focusable] = bound.control;
    Push(bound);
  }
  WindowChanged(window_);
}

void QtBinding::BuildControl(Bound& bound) {
  Control& control = *bound.control;
  QWidget* parent = top_.get();
  const auto keys = [this, &control](QWidget* widget) {
    new Hook(widget, [this, &control](QEvent* event) {
      if (event->type() != QEvent::KeyPress) return false;
      const int ascii = KeyAscii(*static_cast<QKeyEvent*>(event));
      if (ascii == 0) return false;
      int key = ascii;
      Raise([&] { control.RaiseKeyPress(key); });
      // A handler that sets the key to 0 has consumed it.
      return key == 0;
    });
  };

  switch (control.Kind()) {
    case ControlKind::Label: {
      auto* label = new ClickLabel(parent);
      label->onClick = [this, &control] { Raise([&] { control.RaiseClick(); }); };
      label->onDblClick = [this, &control] { Raise([&] { control.RaiseDblClick(); }); };
      bound.widget = label;
      break;
    }
    case ControlKind::TextBox: {
      auto& box = static_cast<TextBox&>(control);
      if (box.MultiLine()) {
        auto* edit = new QTextEdit(parent);
        edit->setAcceptRichText(false);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->document()->setDocumentMargin(1);
        QObject::connect(edit, &QTextEdit::textChanged, this, [this, &box, edit] {
          Raise([&] { box.TypedText(edit->toPlainText().toStdString()); });
        });
        new Hook(edit->viewport(), [this, &box](QEvent* event) {
          if (event->type() == QEvent::MouseButtonRelease &&
              static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            Raise([&] { box.RaiseClick(); });
          } else if (event->type() == QEvent::MouseButtonDblClick) {
            Raise([&] { box.RaiseDblClick(); });
          }
          return false;
        });
        keys(edit);
        bound.widget = edit;
      } else {
        auto* edit = new QLineEdit(parent);
        QObject::connect(edit, &QLineEdit::textEdited, this, [this, &box](const QString& text) {
          Raise([&] { box.TypedText(text.toStdString()); });
        });
        new Hook(edit, [this, &box](QEvent* event) {
          if (event->type() == QEvent::MouseButtonRelease) Raise([&] { box.RaiseClick(); });
          return false;
        });
        keys(edit);
        bound.widget = edit;
      }
      break;
    }
    case ControlKind::CommandButton: {
      auto* button = new Button(parent);
      QObject::connect(button, &QPushButton::clicked, this,
                       [this, &control] { Raise([&] { control.RaiseClick(); }); });
      keys(button);
      bound.widget = button;
      break;
    }
    case ControlKind::CheckBox: {
      auto& check = static_cast<CheckBox&>(control);
      auto* widget = new CheckWidget(parent);
      QObject::connect(widget->Tick(), &QCheckBox::clicked, this,
                       [this, &check](bool ticked) { Raise([&] { check.SetValue(ticked ? 1 : 0); }); });
      widget->Tick()->onRelease = [this, &check] { Raise([&] { check.RaiseMouseUp(); }); };
      bound.widget = widget;
      bound.focusable = widget->Tick();
      break;
    }
    case ControlKind::ComboBox: {
      auto& combo = static_cast<ComboBox&>(control);
      auto* widget = new QComboBox(parent);
      widget->setEditable(true);
      widget->setInsertPolicy(QComboBox::NoInsert);
      QObject::connect(widget, &QComboBox::activated, this, [this, &combo, widget](int row) {
        const int item = widget->itemData(row).toInt();
        Raise([&] { combo.ChooseItem(item); });
      });
      QObject::connect(widget->lineEdit(), &QLineEdit::textEdited, this, [this, &combo](const QString& text) {
        Raise([&] { combo.SetText(text.toStdString()); });
      });
      bound.widget = widget;
      break;
    }
    case ControlKind::DriveList: {
      auto& drives = static_cast<DriveList&>(control);
      auto* widget = new QComboBox(parent);
      for (const std::string& root : paths::DriveRoots()) widget->addItem(ToQt(root));
      QObject::connect(widget, &QComboBox::activated, this, [this, &drives, widget](int row) {
        const std::string drive = widget->itemText(row).toStdString();
        Raise([&] { drives.SetDrive(drive); });
      });
      bound.widget = widget;
      break;
    }
    case ControlKind::FolderList: {
      auto& folders = static_cast<FolderList&>(control);
      auto* widget = new QListWidget(parent);
      QObject::connect(widget, &QListWidget::itemClicked, this,
                       [this, &folders] { Raise([&] { folders.RaiseClick(); }); });
      QObject::connect(widget, &QListWidget::itemDoubleClicked, this,
                       [this, &folders](QListWidgetItem* item) {
                         const std::string path =
                             QDir::toNativeSeparators(item->data(Qt::UserRole).toString()).toStdString();
                         Raise([&] { folders.SetPath(path); });
                       });
      bound.widget = widget;
      break;
    }
    case ControlKind::FileList: {
      auto& files = static_cast<FileList&>(control);
      auto* widget = new QListWidget(parent);
      QObject::connect(widget, &QListWidget::itemClicked, this, [this, &files](QListWidgetItem* item) {
        const std::string name = item->text().toStdString();
        Raise([&] {
          files.SetFileName(name);
          files.RaiseClick();
        });
      });
      QObject::connect(widget, &QListWidget::itemDoubleClicked, this,
                       [this, &files] { Raise([&] { files.RaiseDblClick(); }); });
      bound.widget = widget;
      break;
    }
    case ControlKind::Shape:
      bound.widget = new ShapeWidget(parent);
      break;
    case ControlKind::Line:
      bound.widget = new LineWidget(parent);
      bound.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
      break;
  }
  if (!bound.focusable && bound.widget->focusPolicy() != Qt::NoFocus) bound.focusable = bound.widget;
  bound.widget->setObjectName(
      ToQt(control.Index() ? control.Name() + "(" + std::to_string(control.Index()) + ")" : control.Name()));
}

void QtBinding::PushGeometry(Bound& bound) {
  const Control& control = *bound.control;
  if (control.Kind() == ControlKind::Line) {
    const auto& line = static_cast<const Line&>(control);
    auto* widget = static_cast<LineWidget*>(bound.widget);
    // The widget reaches a pen's width beyond the line's ends so that its square caps close the corners.
    const int pen = std::max(1, line.BorderWidth());
    const QPoint origin(Pixels(line.Left()) - pen, Pixels(line.Top()) - pen);
    widget->setGeometry(origin.x(), origin.y(), Pixels(line.Width()) + 2 * pen + 1,
                        Pixels(line.Height()) + 2 * pen + 1);
    widget->from = QPoint(Pixels(line.X1()), Pixels(line.Y1())) - origin;
    widget->to = QPoint(Pixels(line.X2()), Pixels(line.Y2())) - origin;
    widget->width = pen;
    widget->colour = ToQt(line.ForeColour());
    return;
  }
  bound.widget->setGeometry(Pixels(control.Left()), Pixels(control.Top()), Pixels(control.Width()),
                            Pixels(control.Height()));
}

void QtBinding::PushKind(Bound& bound) {
  Control& control = *bound.control;
  QWidget* widget = bound.widget;
  const QFont font = FontFor(control.GetFont());
  const QString caption = ToQt(control.Caption());
  switch (control.Kind()) {
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(widget);
      SetColours(label, control.BackColour(), control.ForeColour(), QPalette::Window, QPalette::WindowText);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(AlignmentFor(control.Alignment()));
      label->setWordWrap(control.WordWrap());
      if (control.WordWrap()) {
        FitCaption(label, font, caption, label->size());
      } else {
        label->setFont(font);
        if (label->text() != caption) label->setText(caption);
      }
      break;
    }
    case ControlKind::TextBox: {
      auto& box = static_cast<TextBox&>(control);
      if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        QPalette palette = edit->palette();
        if (box.BackColour()) palette.setColor(QPalette::Base, ToQt(*box.BackColour()));
        palette.setColor(QPalette::Text, ToQt(box.ForeColour()));
        edit->setPalette(palette);
        edit->setFont(font);
        edit->setFrameShape(box.Border() ? QFrame::StyledPanel : QFrame::NoFrame);
        edit->setReadOnly(box.ReadOnly());
        const QString shown = DisplayText(box.Text());
        if (edit->toPlainText() != shown) {
          edit->setPlainText(shown);
          QTextCursor all(edit->document());
          all.select(QTextCursor::Document);
          QTextBlockFormat format;
          format.setAlignment(box.Alignment() == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
          all.mergeBlockFormat(format);
        }
      } else {
        auto* line = static_cast<QLineEdit*>(widget);
        QPalette palette = line->palette();
        if (box.BackColour()) palette.setColor(QPalette::Base, ToQt(*box.BackColour()));
        palette.setColor(QPalette::Text, ToQt(box.ForeColour()));
        line->setPalette(palette);
        line->setFont(font);
        line->setFrame(box.Border());
        line->setReadOnly(box.ReadOnly());
        line->setAlignment(box.Alignment() == Align::Centre ? Qt::AlignCenter
                                                            : Qt::AlignLeft | Qt::AlignVCenter);
        if (line->text() != caption) line->setText(caption);
      }
      break;
    }
    case ControlKind::CommandButton: {
      auto* button = static_cast<Button*>(widget);
      button->setStyleSheet(control.BackColour() ? ButtonStyle(*control.BackColour()) : QString());
      SetColours(button->Text(), std::nullopt, control.ForeColour(), QPalette::Window, QPalette::WindowText);
      FitCaption(button->Text(), font, caption, button->size() - QSize(6, 6));
      button->setAccessibleName(caption);
      break;
    }
    case ControlKind::CheckBox: {
      auto& check = static_cast<CheckBox&>(control);
      auto* box = static_cast<CheckWidget*>(widget);
      SetColours(box, check.BackColour(), check.ForeColour(), QPalette::Window, QPalette::WindowText);
      FitCaption(box->Text(), font, caption, box->size() - QSize(box->Tick()->sizeHint().width() + 6, 2));
      box->setLayoutDirection(check.TextOnLeft() ? Qt::RightToLeft : Qt::LeftToRight);
      box->Tick()->setChecked(check.Value() != 0);
      break;
    }
    case ControlKind::ComboBox: {
      auto& combo = static_cast<ComboBox&>(control);
      auto* box = static_cast<QComboBox*>(widget);
      box->setFont(font);
      std::vector<int> order(combo.Items().size());
      for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
      if (combo.Sorted()) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
          return paths::Upper(combo.Items()[static_cast<std::size_t>(a)]) <
                 paths::Upper(combo.Items()[static_cast<std::size_t>(b)]);
        });
      }
      box->clear();
      for (int i : order) box->addItem(ToQt(combo.Items()[static_cast<std::size_t>(i)]), i);
      box->setEditText(caption);
      break;
    }
    case ControlKind::DriveList: {
      auto* box = static_cast<QComboBox*>(widget);
      box->setFont(font);
      const QString drive = ToQt(static_cast<DriveList&>(control).Drive());
      if (box->findText(drive) < 0 && !drive.isEmpty()) box->addItem(drive);
      box->setCurrentText(drive);
      break;
    }
    case ControlKind::FolderList: {
      auto* list = static_cast<QListWidget*>(widget);
      list->setFont(font);
      const QString path = ToQt(static_cast<FolderList&>(control).Path());
      if (list->property("path").toString() == path && list->count() > 0) break;
      list->setProperty("path", path);
      list->clear();
      QDir dir(path);
      if (path.isEmpty() || !dir.exists()) break;
      auto* here = new QListWidgetItem(QDir::toNativeSeparators(dir.absolutePath()), list);
      here->setData(Qt::UserRole, dir.absolutePath());
      if (!dir.isRoot()) {
        auto* up = new QListWidgetItem("..", list);
        up->setData(Qt::UserRole, QDir::cleanPath(dir.absoluteFilePath("..")));
      }
      for (const QString& name :
           dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(name, list);
        item->setData(Qt::UserRole, dir.absoluteFilePath(name));
      }
      break;
    }
    case ControlKind::FileList: {
      auto& files = static_cast<FileList&>(control);
      auto* list = static_cast<QListWidget*>(widget);
      list->setFont(font);
      QStringList names;
      for (const std::string& name : files.Files()) names.push_back(ToQt(name));
      QStringList shown;
      for (int i = 0; i < list->count(); ++i) shown.push_back(list->item(i)->text());
      if (shown != names) {
        list->clear();
        list->addItems(names);
      }
      const auto found = list->findItems(ToQt(files.FileName()), Qt::MatchExactly);
      list->setCurrentItem(found.isEmpty() ? nullptr : found.first());
      break;
    }
    case ControlKind::Shape: {
      auto& shape = static_cast<Shape&>(control);
      auto* paint = static_cast<ShapeWidget*>(widget);
      paint->colour = ToQt(shape.BorderColour());
      paint->width = std::max(1, shape.BorderWidth());
      paint->rounded = shape.Form() == ShapeKind::RoundedRectangle;
      paint->setAttribute(Qt::WA_TransparentForMouseEvents);
      break;
    }
    case ControlKind::Line:
      break;
  }
}

void QtBinding::Push(Bound& bound) {
  Control& control = *bound.control;
  const QSignalBlocker blockWidget(bound.widget);
  const QSignalBlocker blockFocusable(bound.focusable);
  PushGeometry(bound);
  PushKind(bound);
  const QString tip = ToQt(control.ToolTip());
  if (bound.widget->toolTip() != tip) bound.widget->setToolTip(tip);
  bound.widget->setVisible(control.Visible());
  bound.widget->update();
  control.ClearDirty();
}

void QtBinding::Sync() {
  std::vector<Control*> pending;
  pending.swap(queue_);
  for (Control* control : pending) {
    if (control->Dirty()) Push(Entry(*control));
  }
}

void QtBinding::HideWidget() {
  top_->hide();
}

void QtBinding::PostSync() {
  if (syncPosted_) return;
  syncPosted_ = true;
  QTimer::singleShot(0, this, [this] {
    syncPosted_ = false;
    Sync();
  });
}

void QtBinding::Changed(Control& control) {
  queue_.push_back(&control);
  PostSync();
}

void QtBinding::Paint(Bound& bound) {
  if (bound.control->Dirty()) Push(bound);
  bound.widget->repaint();
  bound.paintPending = false;
  ++paints_;
}

void QtBinding::Repaint(Control& control) {
  Bound& bound = Entry(control);
  if (!bound.paintPending) {
    // A paint is owed from now on and comes within a frame: a burst of refreshes costs one paint a frame,
    // and one shorter than a frame only the last state's, by the timer or by a later refresh.
    const auto now = Clock::now();
    bound.paintPending = true;
    bound.owedSince = now;
    lastClockRead_ = now;
    callsToClock_ = clockEvery_;
    if (!paintTimer_.isActive()) paintTimer_.start();
    return;
  }
  // Inside a burst only now and then ask the clock whether the paint is due.
  if (--callsToClock_ > 0) return;
  const auto now = Clock::now();
  const auto sinceLastRead = now - lastClockRead_;
  if (sinceLastRead < 250us && clockEvery_ < (1 << 16)) {
    clockEvery_ *= 2;
  } else if (sinceLastRead > 2ms && clockEvery_ > 1) {
    clockEvery_ /= 2;
  }
  lastClockRead_ = now;
  callsToClock_ = clockEvery_;
  if (now - bound.owedSince >= kFrame) Paint(bound);
}

void QtBinding::PaintPending() {
  for (Bound& bound : bound_) {
    if (bound.paintPending) Paint(bound);
  }
}

void QtBinding::Focus(Control& control) {
  // The control may have just been shown: its widget must be visible before it can take the focus. Only
  // it is pushed now; the rest waits for the event loop, so a solve's focus moves cost no widget work.
  Bound& bound = Entry(control);
  if (control.Dirty()) Push(bound);
  if (bound.focusable) bound.focusable->setFocus(Qt::OtherFocusReason);
}

void QtBinding::ShowWindow() {
  Sync();
  if (!centred_) {
    centred_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      top_->move(screen->availableGeometry().center() - top_->rect().center());
    }
  }
  top_->show();
}

void QtBinding::WindowChanged(Window& window) {
  if (window.BackColour()) {
    QPalette palette = top_->palette();
    palette.setColor(QPalette::Window, ToQt(*window.BackColour()));
    top_->setPalette(palette);
    top_->setAutoFillBackground(true);
  }
  if (!window.Visible()) {
    top_->hide();
    return;
  }
  if (!top_->isVisible()) ShowWindow();
  if (window.FrontRequests() != frontSeen_) {
    frontSeen_ = window.FrontRequests();
    top_->raise();
    top_->activateWindow();
  }
}

void QtBinding::Raise(const std::function<void()>& event) {
  try {
    event();
  } catch (const ProgramEnded&) {
  } catch (const RunTimeError& error) {
    QMessageBox::critical(top_.get(), "Sudoku",
                          QString("Error number %1: %2").arg(error.number).arg(ToQt(error.description)));
  } catch (const std::exception& error) {
    QMessageBox::critical(top_.get(), "Sudoku", ToQt(error.what()));
  } catch (...) {
    QMessageBox::critical(top_.get(), "Sudoku", "An unexpected error stopped this action.");
  }
}

}  // namespace kvx::qt
