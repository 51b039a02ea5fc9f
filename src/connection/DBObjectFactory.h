#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quillmar {

class TDBDictionary;
class TDBLogonOption;
class TDbConnection;
class TSSHConnection;

// Logs on to one database, either from name=value command-line parameters
// or from a logon section of a session file. Both answer whether the
// connection is open afterwards.
class TDBLogon {
public:
    virtual ~TDBLogon() = default;

    virtual bool LogonFromParams(const QStringList& params) = 0;
    virtual bool LogonFromIni(const QString& sessionFile, const QString& section) = 0;

    // Whether the connection is usable, opening it when it is not.
    virtual bool CheckConnection() = 0;
    virtual void Disconnect() = 0;
    virtual bool IsConnected() const = 0;
    // The connection's description; never holds the password.
    virtual QString GetDescription() const = 0;
    // The settings of the current kind and the connection they apply to.
    // Both are replaced when a logon names another kind, so hold the logon
    // (or the factory), not them.
    virtual TDBLogonOption& LogonOption() = 0;
    virtual TDbConnection& Connection() = 0;
    // The SSH tunnel the connection goes through when "UseSSH" is set; it
    // lives as long as the logon. A window sets its server-key question.
    // Nothing for a logon that cannot tunnel.
    virtual TSSHConnection* SSHConnection() { return nullptr; }
};

// Runs a SQL script as one unit on the factory's connection; stops at the
// first failing statement and raises its error.
class TSqlScriptExecutor {
public:
    virtual ~TSqlScriptExecutor() = default;

    virtual void ExecuteScript(const QString& scriptText) = 0;
};

// Everything one database kind contributes: its logon (which holds the
// connection), its data dictionary and its script executor, owned by the
// factory.
class TDBObjectFactory {
public:
    using Creator = std::function<std::unique_ptr<TDBObjectFactory>()>;

    virtual ~TDBObjectFactory() = default;

    virtual QString DbType() const = 0;
    virtual TDBLogon& Logon() = 0;
    virtual TSqlScriptExecutor& ScriptExecutor() = 0;
    // The dictionary of the logon's current connection.
    virtual TDBDictionary& Dictionary() = 0;
    TDbConnection& Connection() { return Logon().Connection(); }

    // "DB Type: " + kind + CR LF + "Version: " + server version while the
    // connection is open; empty otherwise.
    QString GetDbInfo();

    // Database kinds register themselves by name ("Oracle", "SQLite",
    // "PostgreSQL"); names compare without regard to case.
    static void RegisterKind(const QString& dbType, Creator creator);
    // A new factory of that kind, or nothing when no such kind is built in.
    static std::unique_ptr<TDBObjectFactory> Create(const QString& dbType);
};

}  // namespace quillmar
