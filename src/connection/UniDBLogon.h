#pragma once

#include "connection/DBObjectFactory.h"
#include "connection/SSHConnection.h"

#include <memory>

namespace quillmar {

// The logon of one database, through the access layer. It holds the
// connection and the settings of one kind at a time; a logon section whose
// "DBType" names another kind, or a "dbtype" command-line parameter, makes
// it switch to that kind first (no "DBType" and no "dbtype" mean Oracle).
class TUniDBLogon : public TDBLogon {
public:
    explicit TUniDBLogon(const QString& dbType);
    ~TUniDBLogon() override;
    TUniDBLogon(const TUniDBLogon&) = delete;
    TUniDBLogon& operator=(const TUniDBLogon&) = delete;

    // The current kind, spelled as its driver spells it ("SQLite").
    const QString& DbType() const { return FDbType; }
    // Closes the connection and replaces it and the settings with those of
    // the kind named (any case); nothing happens for the current kind.
    // Raises "Unknown database kind: <name>" for a kind not built in.
    void SetDbType(const QString& dbType);

    // "dbtype" chooses the kind, then the kind reads its own parameters.
    // A failure raises "Can not via cmd login database <database>. <error>".
    bool LogonFromParams(const QStringList& params) override;
    // "DBType" of the section chooses the kind. A failure raises "Can not
    // via ini login database <database>. <error>".
    bool LogonFromIni(const QString& sessionFile, const QString& section) override;
    // The logon dialog's connect: the current settings, through the tunnel
    // when "UseSSH" is set, then the kind's connection test query, so that a
    // file that is not a database fails here. A failure closes the
    // connection again and raises the error's own text.
    void LogonWithSettings();
    // Runs the kind's connection test query; when that fails the connection
    // is opened anew (first the tunnel again when "UseSSH" is set and the
    // tunnel has stopped) and tested again.
    bool CheckConnection() override;
    // Closes the connection, then the tunnel.
    void Disconnect() override;
    bool IsConnected() const override;
    QString GetDescription() const override;
    TDBLogonOption& LogonOption() override { return *FLogonOption; }
    TDbConnection& Connection() override { return *FConnection; }
    TSSHConnection* SSHConnection() override { return FSSHConnection.get(); }

    // Saves the settings as an entry of the recent-databases list, named
    // by the connection's description, and marks it as the one used last.
    void RememberConnection();

private:
    // What Disconnect does, for the constructor (through SetDbType) and the
    // destructor, where no virtual call belongs.
    void CloseConnections();
    // Whether the open connection answers the kind's test query (its state
    // alone for a kind without one).
    bool PassesTestQuery();
    void ReopenConnection();
    // Opens the connection with the settings applied; a failure raises the
    // prefix + the connection's database + ". " + the error.
    void Connect(const QString& failurePrefix);
    // Opens the tunnel to the connection's port and points the connection
    // at it; a failure raises the prefix + the connection's database +
    // ". At SSH connect: " + the error.
    void OpenTunnel(const QString& failurePrefix);

    QString FDbType;
    // Declared first so that it goes last, after the connection through it.
    std::unique_ptr<TSSHConnection> FSSHConnection;
    std::unique_ptr<TDbConnection> FConnection;
    std::unique_ptr<TDBLogonOption> FLogonOption;
};

}  // namespace quillmar
