// accessible_names.cpp: accessible names on widgets, and the accessible interface of a named label and of a
// text box of several lines that has no editor yet: its name says which it is, its value and its text are
// what it shows.
#include "platform/qt/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/qt/widgets.h"

namespace kvx::qt {

namespace {

// The property that marks a label named by SetAccessibleName.
constexpr const char* kNamedLabel = "kvxNamedLabel";

// What a named label or a text box without its editor shows, offered as a read-only text with no caret and no
// selection. A text box whose editor has been made is only the editor's frame: the editor speaks for it.
class ShownTextInterface : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ShownTextInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  explicit ShownTextInterface(TextArea* area)
      : QAccessibleWidget(area, QAccessible::EditableText), area_(area) {}

  QAccessible::Role role() const override {
    return Editing() ? QAccessible::Client : QAccessibleWidget::role();
  }
  QString text(QAccessible::Text kind) const override {
    if (Editing()) return {};
    if (kind == QAccessible::Value) return Shown();
    return QAccessibleWidget::text(kind);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface && !Editing()) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(int startOffset, int endOffset) const override {
    return Shown().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Shown().size()); }
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 private:
  bool Editing() const { return area_ != nullptr && area_->Editor() != nullptr; }
  QString Shown() const {
    return area_ != nullptr ? area_->Text() : static_cast<const QLabel*>(widget())->text();
  }

  TextArea* area_ = nullptr;
};

QAccessibleInterface* ShownTextFactory(const QString&, QObject* object) {
  if (auto* area = dynamic_cast<TextArea*>(object)) return new ShownTextInterface(area);
  auto* label = qobject_cast<QLabel*>(object);
  if (label == nullptr || !label->property(kNamedLabel).toBool()) return nullptr;
  return new ShownTextInterface(label);
}

}  // namespace

void SetAccessibleName(QWidget* widget, const QString& name) {
  // Installing a factory twice keeps one.
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    QAccessible::installFactory(ShownTextFactory);
    label->setProperty(kNamedLabel, true);
  } else if (dynamic_cast<TextArea*>(widget) != nullptr) {
    QAccessible::installFactory(ShownTextFactory);
  }
  widget->setAccessibleName(name);
}

void TellTextChanged(QLabel* label, const QString& before) {
  // As QLabel::setText tells of an unnamed label: Qt passes it on only where assistive technology listens.
  if (!label->property(kNamedLabel).toBool()) return;
  QAccessibleTextUpdateEvent event(label, 0, before, label->text());
  QAccessible::updateAccessibility(&event);
}

}  // namespace kvx::qt
