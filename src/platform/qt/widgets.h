// widgets.h: the Qt widgets that stand for the program's controls where Qt has none of their kind (a button
// whose caption wraps, a check box whose caption is part of it, a text box of several lines that makes its
// editor when it is first reached, shapes and lines), and the filters that turn a person's clicks and keys on
// a widget into a control's events.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include "platform/qt/zoom.h"

namespace kvx::qt {

// An event filter that runs a function.
class Hook : public QObject {
 public:
  Hook(QObject* watched, std::function<bool(QEvent*)> filter);
  bool eventFilter(QObject*, QEvent* event) override { return filter_(event); }

 private:
  std::function<bool(QEvent*)> filter_;
};

// A person's clicks on a widget, raised as a control's: a left release inside the widget is a click, a
// double-click is raised as one, and the release that ends a double-click is no second click, so a
// double-click is preceded by the click of its first press only.
class Clicks : public QObject {
 public:
  explicit Clicks(QWidget* widget);
  std::function<void()> onClick;
  std::function<void()> onDblClick;

 protected:
  bool eventFilter(QObject*, QEvent* event) override;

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
  explicit Button(QWidget* parent);
  QLabel* Text() const { return text_; }
  // The caption's inset at the zoom.
  void Zoomed(const Zoom& zoom);

 private:
  QLabel* text_;
};

// The box of a check box: a person's click toggles it, then its release is reported. At a zoom it is the
// style's box drawn that much bigger.
class TickBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  std::function<void()> onRelease;
  void Zoomed(const Zoom& zoom);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  int percent_ = 100;
};

// A check box with a caption that wraps; a click on the caption toggles the box as a click on it does.
class CheckWidget : public QWidget {
 public:
  explicit CheckWidget(QWidget* parent);
  TickBox* Tick() const { return tick_; }
  QLabel* Text() const { return text_; }
  // The box's size and the gaps around it at the zoom.
  void Zoomed(const Zoom& zoom);

 private:
  TickBox* tick_;
  ClickLabel* text_;
};

// A text box of several lines with no scroll bars, as the choices grid has 81 of. Until a person first
// reaches it (the pointer enters it, a press, the focus, a drag over it) it paints its text as its editor
// does, pixel for pixel, and only then makes the editor, which from there on shows and edits the text: an
// editor costs many times what a label does to make, and a person reaches few of the boxes (startup_bench:
// the main window mapped in 73 ms in place of 84, where a window with one label takes 52). The font and the
// colours set on the widget are the editor's too.
class TextArea : public QWidget {
 public:
  explicit TextArea(QWidget* parent);
  ~TextArea() override;
  TextArea(const TextArea&) = delete;
  TextArea& operator=(const TextArea&) = delete;

  // Called once, as the editor is made, to wire its events.
  std::function<void(QTextEdit*)> onEditorMade;
  // The editor, or nullptr before it is made.
  QTextEdit* Editor() const { return editor_; }
  QTextEdit* MakeEditor();

  QString Text() const;
  // Shows the text, every line aligned so.
  void SetText(const QString& text, Qt::Alignment alignment);
  // The colour behind the text (the style's where none is given) and the text's.
  void SetColours(std::optional<QColor> base, QColor text);
  // The gap between the text and the edges, in pixels.
  void SetMargin(int pixels);
  // A box with a border has its editor at once: the frame is the editor's to draw.
  void SetBorder(bool border);
  void SetReadOnly(bool readOnly);

 protected:
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What is painted until the editor is made; made with the first text.
  QTextDocument& Painted();
  // The colours on the widget's palette or the editor's: each starts from its own kind's.
  void Recolour(QWidget* widget) const;

  QTextEdit* editor_ = nullptr;
  std::unique_ptr<QTextDocument> painted_;
  QString text_;
  Qt::Alignment alignment_ = Qt::AlignLeft;
  std::optional<QColor> base_;
  QColor textColour_;
  int margin_;
  bool border_ = false;
  bool readOnly_ = false;
};

// A rectangle's border, its corners rounded or square.
class ShapeWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QColor colour;
  int width = 1;
  bool rounded = false;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// A line between two points of the widget.
class LineWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QPoint from, to;
  QColor colour = Qt::black;
  int width = 1;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// The caption's font, made smaller where the host's face is wider than the designer's and a wrapped caption
// would not fit its control; never below a readable size, at the zoom.
void FitCaption(QLabel* label, QFont font, const QString& caption, QSize area, const Zoom& zoom);

}  // namespace kvx::qt
