// widgets.cpp: the widgets' layouts, paints and event filters, and captions fitted to their widgets.
#include "platform/qt/widgets.h"

#include <algorithm>
#include <utility>

#include <QAbstractTextDocumentLayout>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextOption>

namespace kvx::qt {

namespace {

// The gaps inside a button and around a check box's box, in pixels at 100%.
constexpr int kButtonInset = 2;
constexpr int kTickGap = 2;

// Every line of the document aligned so.
void AlignLines(QTextDocument& document, Qt::Alignment alignment) {
  QTextCursor all(&document);
  all.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setAlignment(alignment);
  all.mergeBlockFormat(format);
}

}  // namespace

Hook::Hook(QObject* watched, std::function<bool(QEvent*)> filter)
    : QObject(watched), filter_(std::move(filter)) {
  watched->installEventFilter(this);
}

Clicks::Clicks(QWidget* widget) : QObject(widget), widget_(widget) {
  widget->installEventFilter(this);
}

bool Clicks::eventFilter(QObject*, QEvent* event) {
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

Button::Button(QWidget* parent) : QPushButton(parent), text_(new QLabel(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(kButtonInset, kButtonInset, kButtonInset, kButtonInset);
  layout->addWidget(text_);
  text_->setAlignment(Qt::AlignCenter);
  text_->setWordWrap(true);
  text_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Button::Zoomed(const Zoom& zoom) {
  const int inset = zoom.Scaled(kButtonInset);
  layout()->setContentsMargins(inset, inset, inset, inset);
}

void TickBox::Zoomed(const Zoom& zoom) {
  if (zoom.Percent() == percent_) return;
  percent_ = zoom.Percent();
  updateGeometry();
  update();
}

QSize TickBox::sizeHint() const {
  const QSize size = QCheckBox::sizeHint();
  return percent_ == 100 ? size : size * percent_ / 100;
}

void TickBox::paintEvent(QPaintEvent* event) {
  if (percent_ == 100) {
    QCheckBox::paintEvent(event);
    return;
  }
  // The style draws the box at its own size into a painter that scales it.
  const double scale = percent_ / 100.0;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.rect = QRect(QPoint(0, 0), QSizeF(size() / scale).toSize());
  style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
}

bool TickBox::hitButton(const QPoint& pos) const {
  return percent_ == 100 ? QCheckBox::hitButton(pos) : rect().contains(pos);
}

void TickBox::mouseReleaseEvent(QMouseEvent* event) {
  QCheckBox::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && onRelease) onRelease();
}

CheckWidget::CheckWidget(QWidget* parent)
    : QWidget(parent), tick_(new TickBox(this)), text_(new ClickLabel(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(kTickGap, 0, kTickGap, 0);
  layout->setSpacing(kTickGap);
  layout->addWidget(tick_);
  layout->addWidget(text_, 1);
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  text_->clicks->onClick = [this] {
    tick_->click();
    if (tick_->onRelease) tick_->onRelease();
  };
}

void CheckWidget::Zoomed(const Zoom& zoom) {
  const int gap = zoom.Scaled(kTickGap);
  layout()->setContentsMargins(gap, 0, gap, 0);
  layout()->setSpacing(gap);
  tick_->Zoomed(zoom);
}

TextArea::TextArea(QWidget* parent)
    : QWidget(parent), margin_(static_cast<int>(QTextDocument().documentMargin())) {
  // As the editor takes the focus and drops, and covers the whole box.
  setFocusPolicy(Qt::WheelFocus);
  setAcceptDrops(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TextArea::~TextArea() {
  // The editor goes with the widget's children, after what its signals reach may have gone.
  if (editor_) editor_->blockSignals(true);
}

QTextEdit* TextArea::MakeEditor() {
  if (editor_) return editor_;
  editor_ = new QTextEdit(this);
  editor_->setAcceptRichText(false);
  editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  editor_->setGeometry(rect());
  editor_->setFont(font());
  Recolour(editor_);
  editor_->document()->setDocumentMargin(margin_);
  editor_->setFrameShape(border_ ? QFrame::StyledPanel : QFrame::NoFrame);
  editor_->setReadOnly(readOnly_);
  editor_->setPlainText(text_);
  AlignLines(*editor_->document(), alignment_);
  editor_->setAccessibleName(accessibleName());
  // The editor stands in the box's place in the order of the focus, and takes the focus given to the box.
  setTabOrder(this, editor_);
  setFocusProxy(editor_);
  painted_.reset();
  text_.clear();
  if (onEditorMade) onEditorMade(editor_);
  editor_->setVisible(true);
  return editor_;
}

QString TextArea::Text() const {
  return editor_ ? editor_->toPlainText() : text_;
}

void TextArea::SetText(const QString& text, Qt::Alignment alignment) {
  alignment_ = alignment;
  if (editor_) {
    if (editor_->toPlainText() == text) return;
    editor_->setPlainText(text);
    AlignLines(*editor_->document(), alignment);
    return;
  }
  if (text == text_) return;
  text_ = text;
  if (!text.isEmpty() || painted_) {
    Painted().setPlainText(text);
    AlignLines(Painted(), alignment);
  }
  update();
}

void TextArea::SetColours(std::optional<QColor> base, QColor text) {
  base_ = base;
  textColour_ = text;
  Recolour(this);
  if (editor_) Recolour(editor_);
}

void TextArea::Recolour(QWidget* widget) const {
  QPalette palette = widget->palette();
  if (base_) palette.setColor(QPalette::Base, *base_);
  palette.setColor(QPalette::Text, textColour_);
  widget->setPalette(palette);
}

void TextArea::SetMargin(int pixels) {
  margin_ = pixels;
  if (editor_) editor_->document()->setDocumentMargin(pixels);
  if (painted_) painted_->setDocumentMargin(pixels);
  update();
}

void TextArea::SetBorder(bool border) {
  border_ = border;
  if (border) MakeEditor();
  if (editor_) editor_->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextArea::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (editor_) editor_->setReadOnly(readOnly);
}

QTextDocument& TextArea::Painted() {
  if (!painted_) {
    // The editor's document as it lays out plain text: the widget's font, lines wrapped at the box's width,
    // between words where they fit and anywhere where they do not.
    painted_ = std::make_unique<QTextDocument>();
    painted_->setDefaultFont(font());
    painted_->setDocumentMargin(margin_);
    QTextOption option = painted_->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painted_->setDefaultTextOption(option);
  }
  return *painted_;
}

void TextArea::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    if (editor_) editor_->setFont(font());
    if (painted_) painted_->setDefaultFont(font());
  }
  QWidget::changeEvent(event);
}

void TextArea::dragEnterEvent(QDragEnterEvent* event) {
  // A drag brings no pointer entry: the editor is made under it, where the drag's next move goes.
  MakeEditor();
  event->ignore();
}

void TextArea::enterEvent(QEnterEvent* event) {
  // The pointer comes before a press: the press then goes to the editor, as it always went.
  MakeEditor();
  QWidget::enterEvent(event);
}

void TextArea::focusInEvent(QFocusEvent* event) {
  MakeEditor()->setFocus(event->reason());
}

void TextArea::mousePressEvent(QMouseEvent* event) {
  // A press that came before the editor was made: the caret goes where the editor would have put it, and the
  // release that follows comes here, as the click of the box.
  QTextEdit* editor = MakeEditor();
  editor->setFocus(Qt::MouseFocusReason);
  editor->setTextCursor(
      editor->cursorForPosition(editor->viewport()->mapFrom(this, event->position().toPoint())));
  event->accept();
}

void TextArea::paintEvent(QPaintEvent* event) {
  if (editor_) return;
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().brush(QPalette::Base));
  if (text_.isEmpty()) return;
  QTextDocument& document = Painted();
  document.setTextWidth(width());
  painter.setClipRect(event->rect());
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  context.clip = event->rect();
  document.documentLayout()->draw(&painter, context);
}

void TextArea::resizeEvent(QResizeEvent* event) {
  if (editor_) editor_->setGeometry(rect());
  QWidget::resizeEvent(event);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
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

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
  painter.drawLine(from, to);
}

void FitCaption(QLabel* label, QFont font, const QString& caption, QSize area, const Zoom& zoom) {
  const double smallest = zoom.Points(6.0);
  const double step = zoom.Points(0.5);
  while (font.pointSizeF() > smallest) {
    const QFontMetrics metrics(font);
    // One line that fits needs no wrapping to measure: the common case, and the cheap one.
    if (!caption.contains('\n') && metrics.horizontalAdvance(caption) <= area.width() &&
        metrics.height() <= area.height()) {
      break;
    }
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, area.width(), 10000), Qt::AlignCenter | Qt::TextWordWrap, caption);
    if (needed.width() <= area.width() && needed.height() <= area.height()) break;
    font.setPointSizeF(font.pointSizeF() - step);
  }
  label->setFont(font);
  label->setText(caption);
}

}  // namespace kvx::qt
