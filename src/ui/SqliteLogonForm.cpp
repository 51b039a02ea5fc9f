/*
 * Fills and reads back the database-file field of a SQLite logon option, with a save-style file
 * dialog for picking the path. ShowSettings and TakeSettings cast the option to the SQLite kind
 * with dynamic_cast on references, so any other option kind throws std::bad_cast instead of being
 * ignored.
 */
#include "ui/SqliteLogonForm.h"

#include "ui_SqliteLogonForm.h"

#include "connection/SqliteDBLogonOption.h"

#include <QFileDialog>

namespace quillmar::ui {

TSqliteLogonForm::TSqliteLogonForm(QWidget* parent) : TDBLogonPanel(parent), FUi(std::make_unique<Ui::TSqliteLogonForm>())
{
    FUi->setupUi(this);
    connect(FUi->btnBrowse, &QPushButton::clicked, this, &TSqliteLogonForm::Browse);
}

TSqliteLogonForm::~TSqliteLogonForm() = default;

void TSqliteLogonForm::Browse()
{
    // A new file is allowed: the connect creates it.
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("SQLite Database File"),
                                                      FUi->edtDatabase->text(),
                                                      QStringLiteral("SQLite Database (*.db *.sqlite *.sqlite3);;All Files (*)"),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    // A cancelled dialog returns an empty string, which leaves the field as it was.
    if (!file.isEmpty())
        FUi->edtDatabase->setText(file);
}

void TSqliteLogonForm::ShowSettings(const TDBLogonOption& option)
{
    FUi->edtDatabase->setText(dynamic_cast<const TSqliteDBLogonOption&>(option).Database);
}

void TSqliteLogonForm::TakeSettings(TDBLogonOption& option) const
{
    auto& sqlite = dynamic_cast<TSqliteDBLogonOption&>(option);
    // Only the stored value is trimmed; the field keeps exactly what the user typed.
    sqlite.Database = FUi->edtDatabase->text().trimmed();
}

}  // namespace quillmar::ui
