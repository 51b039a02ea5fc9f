/*
 * Shows a cell's value in its own top-level window holding one read-only, fixed-font text box.
 * ShowValue fills the box and brings the window forward, and OpensTextWindow decides which values
 * go there.
 */
#include "ui/TextViewForm.h"

#include "access/DbValue.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace quillmar::ui {

TTextViewForm::TTextViewForm(QWidget* parent) : QWidget(parent, Qt::Window), FText(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TextViewForm"));
    setWindowTitle(QStringLiteral("Text"));
    FText->setObjectName(QStringLiteral("memText"));
    FText->setReadOnly(true);
    FText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FText);
    resize(600, 400);
}

void TTextViewForm::ShowValue(const TDbValue& value)
{
    // Bytes appear as uppercase hex pairs separated by spaces, so bytes 0x0A and 0xFF become "0A
    // FF".
    FText->setPlainText(value.HoldsBytes() ? QString::fromLatin1(value.AsBytes().toHex(' ').toUpper())
                                           : value.AsString());
    show();
    raise();
}

QString TTextViewForm::Text() const
{
    return FText->toPlainText();
}

bool OpensTextWindow(const TDbValue& value)
{
    // A null never opens the window, whatever its type; memo and CLOB types always do, and any
    // other type only when it holds bytes.
    if (value.IsNull())
        return false;
    switch (value.DataType()) {
    case TFieldType::ftMemo: case TFieldType::ftWideMemo: case TFieldType::ftFmtMemo: case TFieldType::ftOraClob:
        return true;
    default:
        return value.HoldsBytes();
    }
}

}  // namespace quillmar::ui
