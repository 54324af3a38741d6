// accessible_names.h: the names by which assistive technology tells one widget from another where what the
// widget shows does not say which it is (the 81 boxes of a grid).
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

namespace kvx::qt {

// Names the widget for assistive technology. A label so named, and a text box of several lines until its
// editor is made, keep what they show as their value and their text, as a text box does; Qt's own label would
// give the name in place of them. Name a label before it is given a text: Qt keeps the first accessible
// interface it makes for a widget.
void SetAccessibleName(QWidget* widget, const QString& name);

// Tells assistive technology that a named label now shows another text; Qt tells it only of unnamed ones.
void TellTextChanged(QLabel* label, const QString& before);

}  // namespace kvx::qt
