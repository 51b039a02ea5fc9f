/*
 * The log window: a read-only view of TDebugHelper's log text, reloaded whenever Refresh is
 * called.
 */
#include "ui/LogForm.h"

#include "ui_LogForm.h"

#include "foundation/Logger.h"

#include <QScrollBar>

namespace quillmar::ui {

TLogForm::TLogForm(QWidget* parent) : QDialog(parent), FUi(std::make_unique<Ui::TLogForm>())
{
    FUi->setupUi(this);
    connect(FUi->btnRefresh, &QPushButton::clicked, this, &TLogForm::Refresh);
    connect(FUi->btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Filled at construction, so the window is never empty when first shown.
    Refresh();
}

TLogForm::~TLogForm() = default;

void TLogForm::Refresh()
{
    FUi->memLog->setPlainText(TDebugHelper::GetLogText());
    // Scrolled to the end so that the newest entries show after each reload.
    FUi->memLog->verticalScrollBar()->setValue(FUi->memLog->verticalScrollBar()->maximum());
}

}  // namespace quillmar::ui
