// message_dialogs.h: the boxes the program's messages and questions are shown in, titled "Sudoku".
#pragma once

#include <memory>
#include <string_view>

#include <QDialog>
#include <QMessageBox>

#include "platform/platform.h"
#include "platform/qt/zoom.h"

namespace kvx::qt {

// The standard icon of a kind of message.
QMessageBox::Icon MessageIcon(MessageKind kind);

// The box a message or question is shown in: a standard message box, or, for a text too tall for the
// screen, a dialog of the same buttons whose text scrolls. exec() returns the QMessageBox::StandardButton
// pressed (0 when it was closed from its title bar). Its text is in the message box font at the zoom; its
// icon stays the style's size.
std::unique_ptr<QDialog> MakeMessageDialog(std::string_view text, QMessageBox::Icon icon,
                                           QMessageBox::StandardButtons buttons, QWidget* parent = nullptr,
                                           const Zoom& zoom = Zoom());

// Shows the box until it is answered, its keys acting when they are let go, and returns what exec() does.
int ExecMessageDialog(QDialog& dialog);

}  // namespace kvx::qt
