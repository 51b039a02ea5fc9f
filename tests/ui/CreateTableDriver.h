#pragma once

#include "connection/DBObjectFactory.h"

#include <QString>
#include <QStringList>

namespace quillmar::ui {
class TCreateTableDlg;
}

namespace quillmar::test {

// Passes every script on to the real executor and keeps it, so a test can
// compare what ran with what the dialog showed.
class TRecordingExecutor : public TSqlScriptExecutor {
public:
    explicit TRecordingExecutor(TSqlScriptExecutor& inner) : FInner(inner) {}

    void ExecuteScript(const QString& scriptText) override
    {
        Scripts << scriptText;
        FInner.ExecuteScript(scriptText);
    }

    QStringList Scripts;

private:
    TSqlScriptExecutor& FInner;
};

// What pressing OK showed: a message box's text, or the "Sql Message"
// window's message and statement text.
struct TOkAnswer {
    QString Box;
    QString Message;
    QString Sql;
};

// Presses the dialog's OK and closes the window it opens.
TOkAnswer PressOk(ui::TCreateTableDlg& dialog);

// Chooses "View SQL" and returns the text the dialog then shows.
QString ViewSql(ui::TCreateTableDlg& dialog);

}  // namespace quillmar::test
