/*
 * Wraps the factory's logon so callers can log on through the modal logon dialog, log off, and ask
 * whether a connection is open.
 */
#include "ui/DBFacade.h"

#include "connection/UniDBLogon.h"
#include "ui/DBLogonForm.h"

namespace quillmar::ui {

TDBFacade::TDBFacade(TDBObjectFactory& factory) : FFactory(factory)
{
}

TUniDBLogon& TDBFacade::Logon() const
{
    // A dynamic_cast on a reference throws std::bad_cast when the factory's logon is not a
    // TUniDBLogon.
    return dynamic_cast<TUniDBLogon&>(FFactory.Logon());
}

bool TDBFacade::Logon(QWidget* parent)
{
    TDBLogonForm dialog(Logon(), parent);
    dialog.SetUseMode(TFormUseMode::fumSingleLogon);
    dialog.exec();
    // Read from the logon after the dialog closes, whether it was accepted or cancelled.
    return IsConnected();
}

bool TDBFacade::Logoff()
{
    FFactory.Logon().Disconnect();
    return !IsConnected();
}

bool TDBFacade::IsConnected() const
{
    return FFactory.Logon().IsConnected();
}

}  // namespace quillmar::ui
