/*
 * Helpers that act on the create-table dialog as a user would. PressOk clicks OK and records what
 * the window it opened said; ViewSql triggers the View SQL action and reads the SQL pane.
 */
#include "ui/CreateTableDriver.h"

#include "ui/CreateTableDlg.h"
#include "ui/FindControl.h"
#include "ui/ModalWatcher.h"
#include "ui/SqlMessageForm.h"
#include "ui/SqlTextView.h"

#include <QAction>
#include <QPushButton>

#include <gtest/gtest.h>

namespace quillmar::test {

TOkAnswer PressOk(ui::TCreateTableDlg& dialog)
{
    TOkAnswer answer;
    // The result window is told apart from a message box by its type. It is accepted so its modal
    // loop returns; any other window is read and closed as a message box.
    const TModalWatcher watcher([&](QWidget& modal) {
        if (auto* form = dynamic_cast<ui::TSqlMessageForm*>(&modal)) {
            answer.Message = form->Message();
            answer.Sql = form->Sql();
            form->accept();
        } else {
            answer.Box = TakeMessageBoxText(modal);
        }
    });
    ui::FindControl<QPushButton>(dialog, QStringLiteral("btnOK")).click();
    // Fails the calling test when OK opened no window at all.
    EXPECT_TRUE(watcher.Acted());
    return answer;
}

QString ViewSql(ui::TCreateTableDlg& dialog)
{
    ui::FindControl<QAction>(dialog, QStringLiteral("actViewSql")).trigger();
    return ui::FindControl<ui::TSqlTextView>(dialog, QStringLiteral("memSql")).text();
}

}  // namespace quillmar::test
