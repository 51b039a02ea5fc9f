#pragma once

class QWidget;

namespace quillmar {
class TDBObjectFactory;
class TUniDBLogon;
}  // namespace quillmar

namespace quillmar::ui {

// Logon, logoff and the connected state of the destination database, over
// its database object factory.
class TDBFacade {
public:
    explicit TDBFacade(TDBObjectFactory& factory);

    // Shows the logon dialog; true when connected afterwards.
    bool Logon(QWidget* parent);
    // True when the connection is closed afterwards.
    bool Logoff();
    bool IsConnected() const;
    TDBObjectFactory& Factory() const { return FFactory; }
    TUniDBLogon& Logon() const;

private:
    TDBObjectFactory& FFactory;
};

}  // namespace quillmar::ui
