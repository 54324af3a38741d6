// control_views.cpp: the widgets that stand for each kind of control, how each is brought up to date with
// its control, and which of its events it raises on the control.
#include "platform/qt/control_views.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

#include "platform/paths.h"
#include "platform/qt/accessible_names.h"
#include "platform/qt/qt_binding.h"
#include "platform/qt/qt_platform.h"

namespace kvx::qt {

namespace {

// The default face's size where a control names none, as the window's designer saw it.
constexpr double kDefaultPoints = 8.0;

// The windows were laid out for a narrow sans face, named by the controls or taken as the default. FreeSans
// (Debian's fonts-freefont-ttf) has close to its widths and line height, so every caption fits its control at
// the size the designer chose; the wider faces Debian offers by default do not.
constexpr const char* kLayoutFace = "MS Sans Serif";
constexpr const char* kHostFace = "FreeSans";

QFont FontFor(const Font& f) {
  QFont font = QApplication::font();
  // A host without FreeSans takes the face the control names, or else Qt's nearest match, and FitCaption
  // keeps the captions inside their controls.
  QStringList families;
  if (f.face.empty() || f.face == kLayoutFace) families.push_back(kHostFace);
  if (!f.face.empty()) families.push_back(ToQt(f.face));
  families.push_back(font.family());
  font.setFamilies(families);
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
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0;
    default: break;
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

// A person's clicks on a widget, raised as a control's: a left release inside the widget is a click, a
// double-click is raised as one, and the release that ends a double-click is no second click, so a
// double-click is preceded by the click of its first press only.
class Clicks : public QObject {
 public:
  explicit Clicks(QWidget* widget) : QObject(widget), widget_(widget) { widget->installEventFilter(this); }
  std::function<void()> onClick;
  std::function<void()> onDblClick;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const auto type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) return false;
    const auto& mouse = *static_cast<QMouseEvent*>(event);
    if (mouse.button() != Qt::LeftButton) return false;
    if (type == QEvent::MouseButtonDblClick) {
      afterDouble_ = true;
      if (onDblClick) onDblClick();
    } else if (!std::exchange(afterDouble_, false) && widget_->rect().contains(mouse.position().toPoint()) &&
               onClick) {
      onClick();
    }
    return false;
  }

 private:
  QWidget* widget_;
  bool afterDouble_ = false;
};

// A label that reports its clicks, as a check box's caption does.
class ClickLabel : public QLabel {
 public:
  explicit ClickLabel(QWidget* parent) : QLabel(parent), clicks(new Clicks(this)) {}
  Clicks* clicks;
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
    text_->clicks->onClick = [this] {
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
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, area.width(), 10000), Qt::AlignCenter | Qt::TextWordWrap, caption);
    if (needed.width() <= area.width() && needed.height() <= area.height()) break;
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  label->setFont(font);
  label->setText(caption);
}

void SetColours(QWidget* widget, std::optional<Colour> back, Colour fore) {
  QPalette palette = widget->palette();
  if (back) palette.setColor(QPalette::Window, ToQt(*back));
  palette.setColor(QPalette::WindowText, ToQt(fore));
  widget->setPalette(palette);
  widget->setAutoFillBackground(back.has_value());
}

// A text box's colours: its back colour is the base the text is typed on.
void SetTextColours(QWidget* widget, const Control& control) {
  QPalette palette = widget->palette();
  if (control.BackColour()) palette.setColor(QPalette::Base, ToQt(*control.BackColour()));
  palette.setColor(QPalette::Text, ToQt(control.ForeColour()));
  widget->setPalette(palette);
}

QString ButtonStyle(std::optional<Colour> colour) {
  if (!colour) return {};
  const QColor back = ToQt(*colour);
  return QString(
             "QPushButton { background-color: %1; border: 1px solid #404040; border-radius: 2px; }"
             "QPushButton:pressed { background-color: %2; }"
             "QPushButton:focus { border: 2px solid #000000; }")
      .arg(back.name(), back.darker(120).name());
}

class LabelView final : public ControlView {
 public:
  LabelView(Label& label, QWidget* parent, QtBinding& binding)
      : ControlView(label, binding), widget_(new QLabel(parent)) {
    widget_->setTextFormat(Qt::PlainText);
    RaiseClicks(widget_);
    Place(widget_);
  }

 private:
  std::optional<std::uint64_t> OwnState() const override { return 0; }
  void PushState() override {
    const Control& label = Model();
    SetColours(widget_, label.BackColour(), label.ForeColour());
    widget_->setAlignment(AlignmentFor(label.Alignment()));
    widget_->setWordWrap(label.WordWrap());
    const QFont font = FontFor(label.GetFont());
    const QString caption = ToQt(label.Caption());
    const QString before = widget_->text();
    if (label.WordWrap()) {
      FitCaption(widget_, font, caption, widget_->size());
    } else {
      widget_->setFont(font);
      if (before != caption) widget_->setText(caption);
    }
    if (before != caption) TellTextChanged(widget_, before);
  }

  QLabel* widget_;
};

// A text box of one line.
class TextLineView final : public ControlView {
 public:
  TextLineView(TextBox& box, QWidget* parent, QtBinding& binding)
      : ControlView(box, binding), box_(box), widget_(new QLineEdit(parent)) {
    QObject::connect(widget_, &QLineEdit::textEdited, widget_, [this](const QString& text) {
      Raise([this, typed = text.toStdString()] { box_.TypedText(typed); });
    });
    RaiseClicks(widget_);
    RaiseKeyPresses(widget_);
    Place(widget_);
  }

 private:
  std::optional<std::uint64_t> OwnState() const override {
    return (box_.Border() ? 1u : 0u) | (box_.ReadOnly() ? 2u : 0u);
  }
  void PushState() override {
    SetTextColours(widget_, box_);
    widget_->setFont(FontFor(box_.GetFont()));
    widget_->setFrame(box_.Border());
    widget_->setReadOnly(box_.ReadOnly());
    widget_->setAlignment(box_.Alignment() == Align::Centre ? Qt::AlignCenter
                                                            : Qt::AlignLeft | Qt::AlignVCenter);
    const QString text = ToQt(box_.Text());
    if (widget_->text() != text) widget_->setText(text);
  }

  TextBox& box_;
  QLineEdit* widget_;
};

// A text box of many lines, with no scroll bars: the choices grid's boxes.
class TextAreaView final : public ControlView {
 public:
  TextAreaView(TextBox& box, QWidget* parent, QtBinding& binding)
      : ControlView(box, binding), box_(box), widget_(new QTextEdit(parent)) {
    widget_->setAcceptRichText(false);
    widget_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget_->document()->setDocumentMargin(1);
    QObject::connect(widget_, &QTextEdit::textChanged, widget_, [this] {
      Raise([this, typed = widget_->toPlainText().toStdString()] { box_.TypedText(typed); });
    });
    RaiseClicks(widget_->viewport());
    RaiseKeyPresses(widget_);
    Place(widget_);
  }

 private:
  std::optional<std::uint64_t> OwnState() const override {
    return (box_.Border() ? 1u : 0u) | (box_.ReadOnly() ? 2u : 0u);
  }
  void PushState() override {
    // The choices grid's texts change thousands of times more often than its colours: only what changed is
    // set, as setting a palette or a font restyles the widget.
    const Style style{box_.BackColour(), box_.ForeColour(), box_.GetFont(), box_.Border(), box_.ReadOnly()};
    if (!style_ || style != *style_) {
      SetTextColours(widget_, box_);
      widget_->setFont(FontFor(box_.GetFont()));
      widget_->setFrameShape(box_.Border() ? QFrame::StyledPanel : QFrame::NoFrame);
      widget_->setReadOnly(box_.ReadOnly());
      style_ = style;
    }
    const QString shown = DisplayText(box_.Text());
    if (widget_->toPlainText() != shown) {
      widget_->setPlainText(shown);
      QTextCursor all(widget_->document());
      all.select(QTextCursor::Document);
      QTextBlockFormat format;
      format.setAlignment(box_.Alignment() == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
      all.mergeBlockFormat(format);
    }
  }

  struct Style {
    std::optional<Colour> back;
    Colour fore;
    Font font;
    bool border, readOnly;
    friend bool operator==(const Style&, const Style&) = default;
  };
  std::optional<Style> style_;
  TextBox& box_;
  QTextEdit* widget_;
};

class CommandButtonView final : public ControlView {
 public:
  CommandButtonView(CommandButton& button, QWidget* parent, QtBinding& binding)
      : ControlView(button, binding), widget_(new Button(parent)) {
    QObject::connect(widget_, &QPushButton::clicked, widget_,
                     [this] { Raise([this] { Model().RaiseClick(); }); });
    RaiseKeyPresses(widget_);
    Place(widget_);
  }

 private:
  std::optional<std::uint64_t> OwnState() const override { return 0; }
  void PushState() override {
    const Control& button = Model();
    // Setting a style sheet restyles the button, even to the one it has.
    const QString style = ButtonStyle(button.BackColour());
    if (widget_->styleSheet() != style) widget_->setStyleSheet(style);
    SetColours(widget_->Text(), std::nullopt, button.ForeColour());
    const QString caption = ToQt(button.Caption());
    FitCaption(widget_->Text(), FontFor(button.GetFont()), caption, widget_->size() - QSize(6, 6));
    widget_->setAccessibleName(caption);
  }

  Button* widget_;
};

class CheckBoxView final : public ControlView {
 public:
  CheckBoxView(CheckBox& check, QWidget* parent, QtBinding& binding)
      : ControlView(check, binding), check_(check), widget_(new CheckWidget(parent)) {
    QObject::connect(widget_->Tick(), &QCheckBox::clicked, widget_,
                     [this](bool ticked) { Raise([this, ticked] { check_.SetValue(ticked ? 1 : 0); }); });
    widget_->Tick()->onRelease = [this] { Raise([this] { check_.RaiseMouseUp(); }); };
    Place(widget_, widget_->Tick());
  }

 private:
  void PushState() override {
    SetColours(widget_, check_.BackColour(), check_.ForeColour());
    FitCaption(widget_->Text(), FontFor(check_.GetFont()), ToQt(check_.Caption()),
               widget_->size() - QSize(widget_->Tick()->sizeHint().width() + 6, 2));
    widget_->setLayoutDirection(check_.TextOnLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    widget_->Tick()->setChecked(check_.Value() != 0);
    // The box itself has no text of its own: the caption beside it is its name.
    const QString caption = ToQt(check_.Caption());
    if (widget_->Tick()->accessibleName() != caption) widget_->Tick()->setAccessibleName(caption);
  }

  CheckBox& check_;
  CheckWidget* widget_;
};

// The combo box shows the model's items in the model's order, so a row is an item's index.
class ComboBoxView final : public ControlView {
 public:
  ComboBoxView(ComboBox& combo, QWidget* parent, QtBinding& binding)
      : ControlView(combo, binding), combo_(combo), widget_(new QComboBox(parent)) {
    widget_->setEditable(true);
    widget_->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(widget_, &QComboBox::activated, widget_,
                     [this](int row) { Raise([this, row] { combo_.ChooseItem(row); }); });
    QObject::connect(widget_->lineEdit(), &QLineEdit::textEdited, widget_, [this](const QString& text) {
      Raise([this, typed = text.toStdString()] { combo_.SetText(typed); });
    });
    Place(widget_);
  }

 private:
  void PushState() override {
    widget_->setFont(FontFor(combo_.GetFont()));
    if (!ShowsItems()) {
      widget_->clear();
      for (const std::string& item : combo_.Items()) widget_->addItem(ToQt(item));
    }
    const QString text = ToQt(combo_.Text());
    if (widget_->currentText() != text) widget_->setEditText(text);
  }

  bool ShowsItems() const {
    const std::vector<std::string>& items = combo_.Items();
    if (widget_->count() != combo_.ListCount()) return false;
    for (int row = 0; row < widget_->count(); ++row) {
      if (widget_->itemText(row) != ToQt(items[static_cast<std::size_t>(row)])) return false;
    }
    return true;
  }

  ComboBox& combo_;
  QComboBox* widget_;
};

class DriveListView final : public ControlView {
 public:
  DriveListView(DriveList& drives, QWidget* parent, QtBinding& binding)
      : ControlView(drives, binding), drives_(drives), widget_(new QComboBox(parent)) {
    for (const std::string& root : drives_.Drives()) widget_->addItem(ToQt(root));
    QObject::connect(widget_, &QComboBox::activated, widget_, [this](int row) {
      Raise([this, drive = widget_->itemText(row).toStdString()] { drives_.SetDrive(drive); });
    });
    Place(widget_);
  }

 private:
  void PushState() override {
    widget_->setFont(FontFor(drives_.GetFont()));
    const QString drive = ToQt(drives_.Drive());
    if (widget_->findText(drive) < 0 && !drive.isEmpty()) widget_->addItem(drive);
    widget_->setCurrentText(drive);
  }

  DriveList& drives_;
  QComboBox* widget_;
};

// The folder list shows the model's entries; a double-click opens the folder an entry stands for.
class FolderListView final : public ControlView {
 public:
  FolderListView(FolderList& folders, QWidget* parent, QtBinding& binding)
      : ControlView(folders, binding), folders_(folders), widget_(new QListWidget(parent)) {
    QObject::connect(widget_, &QListWidget::itemClicked, widget_,
                     [this] { Raise([this] { folders_.RaiseClick(); }); });
    QObject::connect(widget_, &QListWidget::itemDoubleClicked, widget_, [this](QListWidgetItem* item) {
      Raise([this, path = item->data(Qt::UserRole).toByteArray().toStdString()] { folders_.SetPath(path); });
    });
    Place(widget_);
  }

 private:
  void PushState() override {
    widget_->setFont(FontFor(folders_.GetFont()));
    if (shown_ == folders_.Entries()) return;
    shown_ = folders_.Entries();
    widget_->clear();
    for (const FolderEntry& entry : shown_) {
      auto* item = new QListWidgetItem(NameToQt(entry.text), widget_);
      item->setData(Qt::UserRole, QByteArray::fromStdString(entry.path));
    }
  }

  FolderList& folders_;
  QListWidget* widget_;
  std::vector<FolderEntry> shown_;
};

class FileListView final : public ControlView {
 public:
  FileListView(FileList& files, QWidget* parent, QtBinding& binding)
      : ControlView(files, binding), files_(files), widget_(new QListWidget(parent)) {
    QObject::connect(widget_, &QListWidget::itemClicked, widget_, [this](QListWidgetItem* item) {
      Raise([this, name = item->data(Qt::UserRole).toByteArray().toStdString()] {
        files_.SetFileName(name);
        files_.RaiseClick();
      });
    });
    QObject::connect(widget_, &QListWidget::itemDoubleClicked, widget_,
                     [this] { Raise([this] { files_.RaiseDblClick(); }); });
    Place(widget_);
  }

 private:
  void PushState() override {
    widget_->setFont(FontFor(files_.GetFont()));
    // Each item keeps its name's bytes, which a name that is not UTF-8 cannot get back from its text.
    if (shown_ != files_.Files()) {
      shown_ = files_.Files();
      widget_->clear();
      for (const std::string& name : shown_) {
        auto* item = new QListWidgetItem(NameToQt(name), widget_);
        item->setData(Qt::UserRole, QByteArray::fromStdString(name));
      }
    }
    const auto at = std::find(shown_.begin(), shown_.end(), files_.FileName());
    widget_->setCurrentRow(at == shown_.end() ? -1 : static_cast<int>(at - shown_.begin()));
  }

  FileList& files_;
  QListWidget* widget_;
  std::vector<std::string> shown_;
};

class ShapeView final : public ControlView {
 public:
  ShapeView(Shape& shape, QWidget* parent, QtBinding& binding)
      : ControlView(shape, binding), shape_(shape), widget_(new ShapeWidget(parent)) {
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    Place(widget_);
  }

 private:
  void PushState() override {
    widget_->colour = ToQt(shape_.BorderColour());
    widget_->width = std::max(1, shape_.BorderWidth());
    widget_->rounded = shape_.Form() == ShapeKind::RoundedRectangle;
  }

  Shape& shape_;
  ShapeWidget* widget_;
};

class LineView final : public ControlView {
 public:
  LineView(Line& line, QWidget* parent, QtBinding& binding)
      : ControlView(line, binding), line_(line), widget_(new LineWidget(parent)) {
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    Place(widget_);
  }

 private:
  void PushGeometry() override {
    // The widget reaches a pen's width beyond the line's ends so that its square caps close the corners.
    const int pen = std::max(1, line_.BorderWidth());
    const QPoint origin(Pixels(line_.Left()) - pen, Pixels(line_.Top()) - pen);
    widget_->setGeometry(origin.x(), origin.y(), Pixels(line_.Width()) + 2 * pen + 1,
                         Pixels(line_.Height()) + 2 * pen + 1);
    widget_->from = QPoint(Pixels(line_.X1()), Pixels(line_.Y1())) - origin;
    widget_->to = QPoint(Pixels(line_.X2()), Pixels(line_.Y2())) - origin;
    widget_->width = pen;
  }
  void PushState() override { widget_->colour = ToQt(line_.ForeColour()); }

  Line& line_;
  LineWidget* widget_;
};

}  // namespace

void ControlView::Place(QWidget* widget, QWidget* focusable) {
  placed_ = widget;
  focusable_ = focusable ? focusable : widget->focusPolicy() != Qt::NoFocus ? widget : nullptr;
  widget->setObjectName(ToQt(control_.Index() ? control_.Name() + "(" + std::to_string(control_.Index()) + ")"
                                              : control_.Name()));
  if (!control_.AccessibleName().empty()) {
    SetAccessibleName(focusable_ ? focusable_ : widget, ToQt(control_.AccessibleName()));
  }
}

void ControlView::Raise(const std::function<void()>& event) {
  binding_.Raise(event);
}

void ControlView::RaiseClicks(QWidget* widget) {
  auto* clicks = new Clicks(widget);
  clicks->onClick = [this] { Raise([this] { control_.RaiseClick(); }); };
  clicks->onDblClick = [this] { Raise([this] { control_.RaiseDblClick(); }); };
}

void ControlView::RaiseKeyPresses(QWidget* widget) {
  new Hook(widget, [this](QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    int key = KeyAscii(*static_cast<QKeyEvent*>(event));
    if (key == 0) return false;
    Raise([this, &key] { key = control_.RaiseKeyPress(key); });
    // A handler that sets the key to 0 has consumed it.
    return key == 0;
  });
}

void ControlView::PushGeometry() {
  placed_->setGeometry(Pixels(control_.Left()), Pixels(control_.Top()), Pixels(control_.Width()),
                       Pixels(control_.Height()));
}

void ControlView::Push() {
  const QSignalBlocker blockWidget(placed_);
  const QSignalBlocker blockFocusable(focusable_);
  const std::optional<std::uint64_t> own = OwnState();
  Look look{control_.BackColour(), control_.ForeColour(), control_.GetFont(), control_.Alignment(),
            control_.WordWrap(),   control_.Visible(),    control_.Left(),    control_.Top(),
            control_.Width(),      control_.Height(),     control_.Caption(), own.value_or(0)};
  if (!own || !pushed_ || look != *pushed_) {
    PushGeometry();
    PushState();
    placed_->setVisible(control_.Visible());
    placed_->update();
    pushed_ = std::move(look);
  }
  std::string tip = control_.ToolTip();
  if (tip != pushedTip_) {
    placed_->setToolTip(ToQt(tip));
    pushedTip_ = std::move(tip);
  }
  control_.ClearDirty();
}

std::unique_ptr<ControlView> MakeView(Control& control, QWidget* parent, QtBinding& binding) {
  switch (control.Kind()) {
    case ControlKind::Label:
      return std::make_unique<LabelView>(static_cast<Label&>(control), parent, binding);
    case ControlKind::TextBox: {
      auto& box = static_cast<TextBox&>(control);
      if (box.MultiLine()) return std::make_unique<TextAreaView>(box, parent, binding);
      return std::make_unique<TextLineView>(box, parent, binding);
    }
    case ControlKind::CommandButton:
      return std::make_unique<CommandButtonView>(static_cast<CommandButton&>(control), parent, binding);
    case ControlKind::CheckBox:
      return std::make_unique<CheckBoxView>(static_cast<CheckBox&>(control), parent, binding);
    case ControlKind::ComboBox:
      return std::make_unique<ComboBoxView>(static_cast<ComboBox&>(control), parent, binding);
    case ControlKind::DriveList:
      return std::make_unique<DriveListView>(static_cast<DriveList&>(control), parent, binding);
    case ControlKind::FolderList:
      return std::make_unique<FolderListView>(static_cast<FolderList&>(control), parent, binding);
    case ControlKind::FileList:
      return std::make_unique<FileListView>(static_cast<FileList&>(control), parent, binding);
    case ControlKind::Shape:
      return std::make_unique<ShapeView>(static_cast<Shape&>(control), parent, binding);
    case ControlKind::Line: return std::make_unique<LineView>(static_cast<Line&>(control), parent, binding);
  }
  return nullptr;
}

}  // namespace kvx::qt
