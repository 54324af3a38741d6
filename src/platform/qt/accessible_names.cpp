// accessible_names.cpp: accessible names on widgets, and the accessible interface of a named label: its name
// says which label it is, its value and its text are what it shows.
#include "platform/qt/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace kvx::qt {

namespace {

// The property that marks a label named by SetAccessibleName.
constexpr const char* kNamedLabel = "kvxNamedLabel";

// What a named label shows, offered as a read-only text with no caret and no selection.
class NamedLabelInterface : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit NamedLabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Shown();
    return QAccessibleWidget::text(kind);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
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
  QString Shown() const { return static_cast<const QLabel*>(widget())->text(); }
};

QAccessibleInterface* NamedLabelFactory(const QString&, QObject* object) {
  auto* label = qobject_cast<QLabel*>(object);
  if (label == nullptr || !label->property(kNamedLabel).toBool()) return nullptr;
  return new NamedLabelInterface(label);
}

}  // namespace

void SetAccessibleName(QWidget* widget, const QString& name) {
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    // Installing a factory twice keeps one.
    QAccessible::installFactory(NamedLabelFactory);
    label->setProperty(kNamedLabel, true);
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
