// control_views.cpp: the view of each kind of control: which widget stands for it, how the widget is brought
// up to date with its control, and which of its events it raises on the control.
#include "platform/qt/control_views.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

#include "platform/qt/accessible_names.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/widgets.h"

namespace kvx::qt {

namespace {

// The default face's size where a control names none, as the window's designer saw it.
constexpr double kDefaultPoints = 8.0;
// A choices box's text keeps this far from its edges, in pixels at 100%.
constexpr int kTextMargin = 1;

// The windows were laid out for a narrow sans face, named by the controls or taken as the default. FreeSans
// (Debian's fonts-freefont-ttf) has close to its widths and line height, so every caption fits its control at
// the size the designer chose; the wider faces Debian offers by default do not.
constexpr const char* kLayoutFace = "MS Sans Serif";
constexpr const char* kHostFace = "FreeSans";

QFont FontFor(const Font& f, const Zoom& zoom) {
  QFont font = QApplication::font();
  // A host without FreeSans takes the face the control names, or else Qt's nearest match, and FitCaption
  // keeps the captions inside their controls.
  QStringList families;
  if (f.face.empty() || f.face == kLayoutFace) families.push_back(kHostFace);
  if (!f.face.empty()) families.push_back(ToQt(f.face));
  families.push_back(font.family());
  font.setFamilies(families);
  font.setPointSizeF(zoom.Points(f.points > 0 ? f.points : kDefaultPoints));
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

QString ButtonStyle(std::optional<Colour> colour, const Zoom& zoom) {
  if (!colour) return {};
  const QColor back = ToQt(*colour);
  return QString(
             "QPushButton { background-color: %1; border: %3px solid #404040; border-radius: %4px; }"
             "QPushButton:pressed { background-color: %2; }"
             "QPushButton:focus { border: %5px solid #000000; }")
      .arg(back.name(), back.darker(120).name(), QString::number(zoom.Scaled(1)),
           QString::number(zoom.Scaled(2)), QString::number(zoom.Scaled(2)));
}

// A view of a control of one kind, in a widget of one kind that the view makes.
template <class M, class W>
class View : public ControlView {
 protected:
  View(M& model, QWidget* parent, EventRaiser& raiser)
      : ControlView(model, raiser), model_(model), widget_(new W(parent)) {}

  M& model_;
  W* const widget_;
};

class LabelView final : public View<Label, QLabel> {
 public:
  LabelView(Label& label, QWidget* parent, EventRaiser& raiser) : View(label, parent, raiser) {
    widget_->setTextFormat(Qt::PlainText);
    RaiseClicks(widget_);
    Place(widget_);
  }

 private:
  std::optional<std::uint64_t> OwnState() const override { return 0; }
  void PushState() override {
    const Control& label = model_;
    SetColours(widget_, label.BackColour(), label.ForeColour());
    widget_->setAlignment(AlignmentFor(label.Alignment()));
    widget_->setWordWrap(label.WordWrap());
    const QFont font = FontFor(label.GetFont(), WindowZoom());
    const QString caption = ToQt(label.Caption());
    const QString before = widget_->text();
    if (label.WordWrap()) {
      FitCaption(widget_, font, caption, widget_->size(), WindowZoom());
    } else {
      widget_->setFont(font);
      if (before != caption) widget_->setText(caption);
    }
    if (before != caption) TellTextChanged(widget_, before);
  }
};

// A text box of one line.
class TextLineView final : public View<TextBox, QLineEdit> {
 public:
  TextLineView(TextBox& box, QWidget* parent, EventRaiser& raiser) : View(box, parent, raiser) {
    QObject::connect(widget_, &QLineEdit::textEdited, widget_, [this](const QString& text) {
      Raise([this, typed = text.toStdString()] { model_.TypedText(typed); });
    });
    RaiseClicks(widget_);
    RaiseKeyPresses(widget_);
    Place(widget_);
  }

 private:
  std::optional<std::uint64_t> OwnState() const override {
    return (model_.Border() ? 1u : 0u) | (model_.ReadOnly() ? 2u : 0u);
  }
  void PushState() override {
    SetTextColours(widget_, model_);
    widget_->setFont(FontFor(model_.GetFont(), WindowZoom()));
    widget_->setFrame(model_.Border());
    widget_->setReadOnly(model_.ReadOnly());
    widget_->setAlignment(model_.Alignment() == Align::Centre ? Qt::AlignCenter
                                                              : Qt::AlignLeft | Qt::AlignVCenter);
    const QString text = ToQt(model_.Text());
    if (widget_->text() != text) widget_->setText(text);
  }
};

// A text box of many lines, with no scroll bars: the choices grid's boxes.
class TextAreaView final : public View<TextBox, TextArea> {
 public:
  TextAreaView(TextBox& box, QWidget* parent, EventRaiser& raiser) : View(box, parent, raiser) {
    widget_->onEditorMade = [this](QTextEdit* editor) {
      QObject::connect(editor, &QTextEdit::textChanged, editor, [this, editor] {
        Raise([this, typed = editor->toPlainText().toStdString()] { model_.TypedText(typed); });
      });
      RaiseClicks(editor->viewport());
      RaiseKeyPresses(editor);
    };
    RaiseClicks(widget_);
    Place(widget_);
  }

 private:
  std::optional<std::uint64_t> OwnState() const override {
    return (model_.Border() ? 1u : 0u) | (model_.ReadOnly() ? 2u : 0u);
  }
  void PushState() override {
    // A border makes the editor, whose signals are quiet from then on while the model's state is shown.
    widget_->SetBorder(model_.Border());
    const QSignalBlocker quiet(widget_->Editor());
    // The choices grid's texts change thousands of times more often than its colours: only what changed is
    // set, as setting a palette or a font restyles the widget.
    const Style style{model_.BackColour(), model_.ForeColour(), model_.GetFont(),
                      model_.Border(),     model_.ReadOnly(),   WindowZoom().Percent()};
    if (!style_ || style != *style_) {
      std::optional<QColor> back;
      if (model_.BackColour()) back = ToQt(*model_.BackColour());
      widget_->SetColours(back, ToQt(model_.ForeColour()));
      widget_->setFont(FontFor(model_.GetFont(), WindowZoom()));
      widget_->SetMargin(WindowZoom().Scaled(kTextMargin));
      widget_->SetReadOnly(model_.ReadOnly());
      style_ = style;
    }
    widget_->SetText(DisplayText(model_.Text()),
                     model_.Alignment() == Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
  }

  struct Style {
    std::optional<Colour> back;
    Colour fore;
    Font font;
    bool border, readOnly;
    int zoom;
    friend bool operator==(const Style&, const Style&) = default;
  };
  std::optional<Style> style_;
};

class CommandButtonView final : public View<CommandButton, Button> {
 public:
  CommandButtonView(CommandButton& button, QWidget* parent, EventRaiser& raiser)
      : View(button, parent, raiser) {
    QObject::connect(widget_, &QPushButton::clicked, widget_,
                     [this] { Raise([this] { model_.RaiseClick(); }); });
    RaiseKeyPresses(widget_);
    Place(widget_);
  }

 private:
  std::optional<std::uint64_t> OwnState() const override { return 0; }
  void PushState() override {
    const Control& button = model_;
    // Setting a style sheet restyles the button, even to the one it has.
    const Zoom& zoom = WindowZoom();
    const QString style = ButtonStyle(button.BackColour(), zoom);
    if (widget_->styleSheet() != style) widget_->setStyleSheet(style);
    widget_->Zoomed(zoom);
    SetColours(widget_->Text(), std::nullopt, button.ForeColour());
    const QString caption = ToQt(button.Caption());
    const int inset = zoom.Scaled(6);
    FitCaption(widget_->Text(), FontFor(button.GetFont(), zoom), caption,
               widget_->size() - QSize(inset, inset), zoom);
    widget_->setAccessibleName(caption);
  }
};

class CheckBoxView final : public View<CheckBox, CheckWidget> {
 public:
  CheckBoxView(CheckBox& check, QWidget* parent, EventRaiser& raiser) : View(check, parent, raiser) {
    QObject::connect(widget_->Tick(), &QCheckBox::clicked, widget_,
                     [this](bool ticked) { Raise([this, ticked] { model_.SetValue(ticked ? 1 : 0); }); });
    widget_->Tick()->onRelease = [this] { Raise([this] { model_.RaiseMouseUp(); }); };
    Place(widget_, widget_->Tick());
  }

 private:
  void PushState() override {
    const Zoom& zoom = WindowZoom();
    SetColours(widget_, model_.BackColour(), model_.ForeColour());
    widget_->Zoomed(zoom);
    FitCaption(widget_->Text(), FontFor(model_.GetFont(), zoom), ToQt(model_.Caption()),
               widget_->size() - QSize(widget_->Tick()->sizeHint().width() + zoom.Scaled(6), zoom.Scaled(2)),
               zoom);
    widget_->setLayoutDirection(model_.TextOnLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    widget_->Tick()->setChecked(model_.Value() != 0);
    // The box itself has no text of its own: the caption beside it is its name.
    const QString caption = ToQt(model_.Caption());
    if (widget_->Tick()->accessibleName() != caption) widget_->Tick()->setAccessibleName(caption);
  }
};

// The combo box shows the model's items in the model's order, so a row is an item's index.
class ComboBoxView final : public View<ComboBox, QComboBox> {
 public:
  ComboBoxView(ComboBox& combo, QWidget* parent, EventRaiser& raiser) : View(combo, parent, raiser) {
    widget_->setEditable(true);
    widget_->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(widget_, &QComboBox::activated, widget_,
                     [this](int row) { Raise([this, row] { model_.ChooseItem(row); }); });
    QObject::connect(widget_->lineEdit(), &QLineEdit::textEdited, widget_, [this](const QString& text) {
      Raise([this, typed = text.toStdString()] { model_.SetText(typed); });
    });
    Place(widget_);
  }

 private:
  void PushState() override {
    widget_->setFont(FontFor(model_.GetFont(), WindowZoom()));
    if (!ShowsItems()) {
      widget_->clear();
      for (const std::string& item : model_.Items()) widget_->addItem(ToQt(item));
    }
    const QString text = ToQt(model_.Text());
    if (widget_->currentText() != text) widget_->setEditText(text);
  }

  bool ShowsItems() const {
    const std::vector<std::string>& items = model_.Items();
    if (widget_->count() != model_.ListCount()) return false;
    for (int row = 0; row < widget_->count(); ++row) {
      if (widget_->itemText(row) != ToQt(items[static_cast<std::size_t>(row)])) return false;
    }
    return true;
  }
};

class DriveListView final : public View<DriveList, QComboBox> {
 public:
  DriveListView(DriveList& drives, QWidget* parent, EventRaiser& raiser) : View(drives, parent, raiser) {
    for (const std::string& root : model_.Drives()) widget_->addItem(ToQt(root));
    QObject::connect(widget_, &QComboBox::activated, widget_, [this](int row) {
      Raise([this, drive = widget_->itemText(row).toStdString()] { model_.SetDrive(drive); });
    });
    Place(widget_);
  }

 private:
  void PushState() override {
    widget_->setFont(FontFor(model_.GetFont(), WindowZoom()));
    const QString drive = ToQt(model_.Drive());
    if (widget_->findText(drive) < 0 && !drive.isEmpty()) widget_->addItem(drive);
    widget_->setCurrentText(drive);
  }
};

// The folder list shows the model's entries; a double-click opens the folder an entry stands for.
class FolderListView final : public View<FolderList, QListWidget> {
 public:
  FolderListView(FolderList& folders, QWidget* parent, EventRaiser& raiser) : View(folders, parent, raiser) {
    QObject::connect(widget_, &QListWidget::itemClicked, widget_,
                     [this] { Raise([this] { model_.RaiseClick(); }); });
    QObject::connect(widget_, &QListWidget::itemDoubleClicked, widget_, [this](QListWidgetItem* item) {
      Raise([this, path = item->data(Qt::UserRole).toByteArray().toStdString()] { model_.SetPath(path); });
    });
    Place(widget_);
  }

 private:
  void PushState() override {
    widget_->setFont(FontFor(model_.GetFont(), WindowZoom()));
    if (shown_ == model_.Entries()) return;
    shown_ = model_.Entries();
    widget_->clear();
    for (const FolderEntry& entry : shown_) {
      auto* item = new QListWidgetItem(NameToQt(entry.text), widget_);
      item->setData(Qt::UserRole, QByteArray::fromStdString(entry.path));
    }
  }

  std::vector<FolderEntry> shown_;
};

class FileListView final : public View<FileList, QListWidget> {
 public:
  FileListView(FileList& files, QWidget* parent, EventRaiser& raiser) : View(files, parent, raiser) {
    QObject::connect(widget_, &QListWidget::itemClicked, widget_, [this](QListWidgetItem* item) {
      Raise([this, name = item->data(Qt::UserRole).toByteArray().toStdString()] {
        model_.SetFileName(name);
        model_.RaiseClick();
      });
    });
    QObject::connect(widget_, &QListWidget::itemDoubleClicked, widget_,
                     [this] { Raise([this] { model_.RaiseDblClick(); }); });
    Place(widget_);
  }

 private:
  void PushState() override {
    widget_->setFont(FontFor(model_.GetFont(), WindowZoom()));
    // Each item keeps its name's bytes, which a name that is not UTF-8 cannot get back from its text.
    if (shown_ != model_.Files()) {
      shown_ = model_.Files();
      widget_->clear();
      for (const std::string& name : shown_) {
        auto* item = new QListWidgetItem(NameToQt(name), widget_);
        item->setData(Qt::UserRole, QByteArray::fromStdString(name));
      }
    }
    const auto at = std::find(shown_.begin(), shown_.end(), model_.FileName());
    widget_->setCurrentRow(at == shown_.end() ? -1 : static_cast<int>(at - shown_.begin()));
  }

  std::vector<std::string> shown_;
};

class ShapeView final : public View<Shape, ShapeWidget> {
 public:
  ShapeView(Shape& shape, QWidget* parent, EventRaiser& raiser) : View(shape, parent, raiser) {
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    Place(widget_);
  }

 private:
  void PushState() override {
    widget_->colour = ToQt(model_.BorderColour());
    widget_->width = WindowZoom().Scaled(std::max(1, model_.BorderWidth()));
    widget_->rounded = model_.Form() == ShapeKind::RoundedRectangle;
  }
};

class LineView final : public View<Line, LineWidget> {
 public:
  LineView(Line& line, QWidget* parent, EventRaiser& raiser) : View(line, parent, raiser) {
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents);
    Place(widget_);
  }

 private:
  void PushGeometry() override {
    // The widget reaches a pen's width beyond the line's ends so that its square caps close the corners.
    const Zoom& zoom = WindowZoom();
    const int pen = zoom.Scaled(std::max(1, model_.BorderWidth()));
    const QPoint origin(zoom.Pixels(model_.Left()) - pen, zoom.Pixels(model_.Top()) - pen);
    widget_->setGeometry(origin.x(), origin.y(), zoom.Pixels(model_.Width()) + 2 * pen + 1,
                         zoom.Pixels(model_.Height()) + 2 * pen + 1);
    widget_->from = QPoint(zoom.Pixels(model_.X1()), zoom.Pixels(model_.Y1())) - origin;
    widget_->to = QPoint(zoom.Pixels(model_.X2()), zoom.Pixels(model_.Y2())) - origin;
    widget_->width = pen;
  }
  void PushState() override { widget_->colour = ToQt(model_.ForeColour()); }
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
  raiser_.Raise(event);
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
  const Zoom& zoom = WindowZoom();
  placed_->setGeometry(zoom.Pixels(control_.Left()), zoom.Pixels(control_.Top()),
                       zoom.Pixels(control_.Width()), zoom.Pixels(control_.Height()));
}

void ControlView::Push() {
  const QSignalBlocker blockWidget(placed_);
  const QSignalBlocker blockFocusable(focusable_);
  const std::optional<std::uint64_t> own = OwnState();
  Look look{control_.BackColour(), control_.ForeColour(), control_.GetFont(), control_.Alignment(),
            control_.WordWrap(),   control_.Visible(),    control_.Left(),    control_.Top(),
            control_.Width(),      control_.Height(),     control_.Caption(), own.value_or(0),
            zoom_->Percent()};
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

namespace {

std::unique_ptr<ControlView> ViewOfKind(Control& control, QWidget* parent, EventRaiser& binding) {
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

}  // namespace

std::unique_ptr<ControlView> MakeView(Control& control, QWidget* parent, EventRaiser& raiser,
                                      const Zoom& zoom) {
  std::unique_ptr<ControlView> view = ViewOfKind(control, parent, raiser);
  if (view) view->zoom_ = &zoom;
  return view;
}

}  // namespace kvx::qt
