/*
 * Moves the PostgreSQL logon fields between the form and a stored option. ShowSettings fills them
 * and puts in the default port when none is stored; TakeSettings writes them back trimmed, all but
 * the password.
 */
#include "ui/PostgresLogonForm.h"

#include "ui_PostgresLogonForm.h"

#include "connection/PostgresDBLogonOption.h"

namespace quillmar::ui {

TPostgresLogonForm::TPostgresLogonForm(QWidget* parent)
    : TDBLogonPanel(parent), FUi(std::make_unique<Ui::TPostgresLogonForm>())
{
    FUi->setupUi(this);
}

TPostgresLogonForm::~TPostgresLogonForm() = default;

void TPostgresLogonForm::ShowSettings(const TDBLogonOption& option)
{
    // A reference dynamic_cast throws std::bad_cast when the option is not a PostgreSQL one.
    const auto& postgres = dynamic_cast<const TPostgresDBLogonOption&>(option);
    FUi->edtServer->setText(postgres.Server);
    // Only an empty port is replaced; a non-numeric one is shown as stored.
    FUi->edtPort->setText(postgres.Port.isEmpty() ? TPostgresDBLogonOption::DefaultPort : postgres.Port);
    FUi->edtDatabase->setText(postgres.Database);
    FUi->edtUsername->setText(postgres.Username);
    FUi->edtPassword->setText(postgres.Password);
    FUi->chkSavePassword->setChecked(postgres.SavePassword);
}

void TPostgresLogonForm::TakeSettings(TDBLogonOption& option) const
{
    auto& postgres = dynamic_cast<TPostgresDBLogonOption&>(option);
    postgres.Server = FUi->edtServer->text().trimmed();
    postgres.Port = FUi->edtPort->text().trimmed();
    postgres.Database = FUi->edtDatabase->text().trimmed();
    postgres.Username = FUi->edtUsername->text().trimmed();
    // The password is kept as typed, so spaces in it are kept.
    postgres.Password = FUi->edtPassword->text();
    postgres.SavePassword = FUi->chkSavePassword->isChecked();
}

}  // namespace quillmar::ui
