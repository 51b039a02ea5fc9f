#include "ui/SqliteLogon.h"

#include "ui/FindControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace quillmar::test {

void FillSqliteLogon(QWidget& logonDialog, const QString& database)
{
    Q_EMIT ui::FindControl<QComboBox>(logonDialog, QStringLiteral("cbbDbKind")).textActivated(QStringLiteral("SQLite"));
    // Each kind has its own fields; the shown kind's are the current page.
    const QWidget& fields = *ui::FindControl<QStackedWidget>(logonDialog, QStringLiteral("stkSettings")).currentWidget();
    ui::FindControl<QLineEdit>(fields, QStringLiteral("edtDatabase")).setText(database);
    ui::FindControl<QPushButton>(logonDialog, QStringLiteral("btnConnect")).click();
}

}  // namespace quillmar::test
