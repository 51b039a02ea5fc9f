/*
 * Shows either the TCP/IP fields or the alias list, according to the protocol list, and rereads
 * the aliases each time OCI is chosen. ShowSettings fills the fields from a stored Oracle option,
 * correcting the protocol, the port and the Unicode flag as it goes. TakeSettings writes the
 * fields back and puts the alias or the SID into Database, by protocol. Both cast the option to
 * the Oracle type.
 */
#include "ui/OracleLogonForm.h"

#include "ui_OracleLogonForm.h"

#include "connection/OracleClientEnv.h"
#include "connection/OracleDBLogonOption.h"

namespace quillmar::ui {

TOracleLogonForm::TOracleLogonForm(QWidget* parent) : TDBLogonPanel(parent), FUi(std::make_unique<Ui::TOracleLogonForm>())
{
    FUi->setupUi(this);
    // Visibility is updated first, and the alias list is reread only when OCI becomes the
    // protocol.
    connect(FUi->cbbProtocol, &QComboBox::currentIndexChanged, this, [this] {
        ShowProtocolFields();
        if (IsOci())
            Prepare();
    });
    // Called once here, because the signal does not fire for the list's initial protocol.
    ShowProtocolFields();
}

TOracleLogonForm::~TOracleLogonForm() = default;

bool TOracleLogonForm::IsOci() const
{
    return FUi->cbbProtocol->currentText() == TOracleDBLogonOption::OciConnect;
}

void TOracleLogonForm::ShowProtocolFields()
{
    const bool tcp = !IsOci();
    for (QWidget* field : {static_cast<QWidget*>(FUi->edtServer), static_cast<QWidget*>(FUi->lblServer),
                           static_cast<QWidget*>(FUi->edtPort), static_cast<QWidget*>(FUi->lblPort),
                           static_cast<QWidget*>(FUi->edtSID), static_cast<QWidget*>(FUi->lblSID)})
        field->setVisible(tcp);
    FUi->cbbAlias->setVisible(!tcp);
    FUi->lblAlias->setVisible(!tcp);
}

void TOracleLogonForm::Prepare()
{
    // The current alias is kept and put back after the list is refilled, so a reload does not lose
    // it.
    const QString current = FUi->cbbAlias->currentText();
    QStringList aliases;
    GetTnsAliases(aliases);
    FUi->cbbAlias->clear();
    FUi->cbbAlias->addItems(aliases);
    FUi->cbbAlias->setCurrentText(current);
}

void TOracleLogonForm::ShowSettings(const TDBLogonOption& option)
{
    const auto& oracle = dynamic_cast<const TOracleDBLogonOption&>(option);
    FUi->edtUsername->setText(oracle.Username);
    // Any protocol other than OCI, an empty one included, shows as TCP/IP.
    FUi->cbbProtocol->setCurrentText(oracle.Protocol == TOracleDBLogonOption::OciConnect
                                         ? TOracleDBLogonOption::OciConnect
                                         : TOracleDBLogonOption::TcpIpConnect);
    FUi->edtServer->setText(oracle.Server);
    bool isNumber = false;
    // A port that is not an integer, for example an empty one, is shown as the default port
    // instead.
    oracle.Port.toInt(&isNumber);
    FUi->edtPort->setText(isNumber ? oracle.Port : TOracleDBLogonOption::DefaultPort);
    FUi->edtPassword->setText(oracle.Password);
    FUi->chkSavePassword->setChecked(oracle.SavePassword);
    // These two lines must follow the protocol line, because IsOci reads the list just set;
    // Database goes to the SID or to the alias, never to both.
    FUi->edtSID->setText(IsOci() ? QString() : oracle.Database);
    FUi->cbbAlias->setCurrentText(IsOci() ? oracle.Database : QString());
    const int mode = FUi->cbbMode->findText(oracle.Mode, Qt::MatchFixedString);
    // An unknown mode selects the first entry.
    FUi->cbbMode->setCurrentIndex(mode < 0 ? 0 : mode);
    // Only "true" after trimming, in any case, checks the box; " TRUE " does, while "1" and empty
    // text do not.
    FUi->chkUnicode->setChecked(oracle.UseUnicode.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
}

void TOracleLogonForm::TakeSettings(TDBLogonOption& option) const
{
    auto& oracle = dynamic_cast<TOracleDBLogonOption&>(option);
    oracle.Username = FUi->edtUsername->text().trimmed();
    oracle.Protocol = FUi->cbbProtocol->currentText();
    oracle.Server = FUi->edtServer->text().trimmed();
    oracle.Port = FUi->edtPort->text().trimmed();
    // Only the password is taken untrimmed, so spaces in it are kept.
    oracle.Password = FUi->edtPassword->text();
    oracle.SavePassword = FUi->chkSavePassword->isChecked();
    oracle.Database = (IsOci() ? FUi->cbbAlias->currentText() : FUi->edtSID->text()).trimmed();
    oracle.Mode = FUi->cbbMode->currentText();
    // Stored as "True" or "False", which ShowSettings reads back without regard to case.
    oracle.UseUnicode = FUi->chkUnicode->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace quillmar::ui
