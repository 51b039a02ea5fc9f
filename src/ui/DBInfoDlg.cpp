/*
 * Builds the Database Information text from the source and target descriptions and shows it in the
 * dialog's memo; Close accepts the dialog and Copy puts the memo's text on the clipboard.
 */
#include "ui/DBInfoDlg.h"

#include "ui_DBInfoDlg.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quillmar::ui {

// An empty description drops its whole block, and with both empty the result is an empty string.
// Example: a source only gives "[Source DB]", the description and an empty line, joined into
// "[Source DB]\n<description>\n".
QString DatabaseInfoText(const QString& sourceDescription, const QString& targetDescription)
{
    QStringList lines;
    if (!sourceDescription.isEmpty())
        lines << QStringLiteral("[Source DB]") << sourceDescription << QString();
    if (!targetDescription.isEmpty())
        lines << QStringLiteral("[Target DB]") << targetDescription << QString();
    return lines.join(QLatin1Char('\n'));
}

TDBInfoDlg::TDBInfoDlg(const QString& sourceDescription, const QString& targetDescription, QWidget* parent)
    : QDialog(parent), FUi(std::make_unique<Ui::TDBInfoDlg>())
{
    FUi->setupUi(this);
    FUi->memInfo->setPlainText(DatabaseInfoText(sourceDescription, targetDescription));
    connect(FUi->btnClose, &QToolButton::clicked, this, &QDialog::accept);
    connect(FUi->btnCopy, &QToolButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(FUi->memInfo->toPlainText()); });
}

TDBInfoDlg::~TDBInfoDlg() = default;

}  // namespace quillmar::ui
