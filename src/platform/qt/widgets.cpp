// widgets.cpp: the widgets' layouts, paints and event filters, and captions fitted to their widgets.
#include "platform/qt/widgets.h"

#include <algorithm>
#include <utility>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QStyleOptionButton>

namespace kvx::qt {

namespace {

// The gaps inside a button and around a check box's box, in pixels at 100%.
constexpr int kButtonInset = 2;
constexpr int kTickGap = 2;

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
