/*
 * Message box for failed page checks, modal over the control's window, then focus back.
 */
#include "ui/source/CheckMessage.h"

#include <QMessageBox>
#include <QWidget>

namespace quillmar::ui {

void ShowCheckMessage(QWidget& control, const QString& message)
{
    QMessageBox::information(control.window(), QStringLiteral("Quillmar"), message);
    control.setFocus();
}

}  // namespace quillmar::ui
