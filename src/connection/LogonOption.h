#pragma once

#include "connection/SSHConnectionOption.h"
#include "foundation/NameValueList.h"
#include "foundation/Object.h"

#include <QString>

#include <initializer_list>

namespace quillmar {

class TDbConnection;
class TSSHConnection;

// Connection settings with their three stores: an entry of the per-user
// list of recent databases, a logon section of a session file, and the
// command line. Passwords are plain in memory and protected in every store.
class TLogonOption : public TObject {
public:
    QString Password;
    bool SavePassword = false;       // keep the password in the recent list
    bool PasswordEncrypted = false;  // the stored password is protected
    QString ErrorMessage;            // why the last Validate failed

    virtual QString GetRegistryKey() const = 0;
    // True when the settings are complete; else false with ErrorMessage set.
    virtual bool Validate() = 0;
    virtual void LoadFromRegistry(const QString& entryName);
    virtual void SaveToRegistry(const QString& entryName) const;
    virtual void LoadFromFile(const QString& fileName, const QString& section);
    virtual void SaveToFile(const QString& fileName, const QString& section) const;

protected:
    // The registry key of one saved entry of the list.
    QString EntryKey(const QString& entryName) const;
};

// Settings every database kind shares, and the operations through which a
// kind's settings reach its connection.
class TDBLogonOption : public TLogonOption {
public:
    QString UseUnicode = QStringLiteral("False");  // "True" or "False", any case
    bool UseSSH = false;
    TSSHConnectionOption SSHOption;  // stored only when UseSSH is set

    // "Software\Karsett\" + GetDBType() + "List".
    QString GetRegistryKey() const override;
    void LoadFromRegistry(const QString& entryName) override;
    void SaveToRegistry(const QString& entryName) const override;
    void LoadFromFile(const QString& fileName, const QString& section) override;
    // Also writes "DBType", the kind a later logon from the section uses.
    void SaveToFile(const QString& fileName, const QString& section) const override;

    virtual QString GetDBTypeName() const { return GetDBType(); }
    // Command-line parameters, "name=value" with names in any case; the
    // first of a name counts and values are trimmed.
    virtual void LoadFromParams(const TNameValueList& params) = 0;
    // The parameters, each value in double quotes and preceded by a blank,
    // that make a later unattended run log on with these settings.
    virtual QString GetCmdLineText() const = 0;
    // A line for logs; never holds the password.
    virtual QString GetLogText() const;
    virtual void ReadFromConnection(const TDbConnection& connection) = 0;
    virtual void ApplyToConnection(TDbConnection& connection) const = 0;
    virtual QString GetDBType() const = 0;
    // UseSSH from the tunnel's state, the SSH settings from the tunnel, then
    // the connection's settings. While the tunnel is active the connection
    // points at its local end, so the settings keep their own server.
    virtual void ReadFromConnections(const TDbConnection& connection, const TSSHConnection& tunnel);
    // The SSH settings onto the tunnel, then the settings onto the connection.
    virtual void ApplyToConnections(TDbConnection& connection, TSSHConnection& tunnel) const;
    // The database port the tunnel forwards to (0 when the settings name
    // none), and the connection pointed at the tunnel's end on 127.0.0.1.
    virtual int TunnelRemotePort(const TDbConnection& connection) const;
    virtual void UseTunnel(TDbConnection& connection, int localPort) const;
    virtual void BeforeUse(TDbConnection& connection);
    virtual void AfterConnect(TDbConnection& connection);
    // The connection's description (see ConnectionDescription).
    virtual QString GetDescription(const TDbConnection& connection) const;

protected:
    bool UseUnicodeFlag() const { return UseUnicode.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }
    void SetUseUnicodeFlag(bool flag) { UseUnicode = flag ? QStringLiteral("True") : QStringLiteral("False"); }
};

// The value of the first of the names present (any case), trimmed; empty
// when none is present.
QString FirstParamValue(const TNameValueList& params, std::initializer_list<const char*> names);

// name="value" with a leading blank, as GetCmdLineText writes parameters.
QString CmdLineParam(const QString& name, const QString& value);

}  // namespace quillmar
