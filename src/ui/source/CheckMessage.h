#pragma once

#include <QString>

class QWidget;

namespace quillmar::ui {

// A page check's message: a message box with OK, then the focus on the
// control the message is about.
void ShowCheckMessage(QWidget& control, const QString& message);

}  // namespace quillmar::ui
