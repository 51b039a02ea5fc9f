#pragma once

#include "connection/DBObjectFactory.h"
#include "connection/UniDBLogon.h"

#include <memory>

namespace quillmar {

// Runs scripts on the logon's current connection.
class TUniSqlExecutor : public TSqlScriptExecutor {
public:
    explicit TUniSqlExecutor(TDBLogon& logon) : FLogon(logon) {}

    // Logs the text at Debug on "Global"; the first failing statement stops
    // the script and its error is raised.
    void ExecuteScript(const QString& scriptText) override;

private:
    TDBLogon& FLogon;
};

// The database object factory of the access layer's kinds. Its kind
// follows the logon: after a logon into another kind, DbType(), the
// connection and the dictionary are that kind's.
class TUniDBObjectFactory : public TDBObjectFactory {
public:
    explicit TUniDBObjectFactory(const QString& dbType);
    ~TUniDBObjectFactory() override;

    QString DbType() const override { return FLogon.DbType(); }
    TUniDBLogon& Logon() override { return FLogon; }
    TSqlScriptExecutor& ScriptExecutor() override { return FSqlExecutor; }
    TDBDictionary& Dictionary() override;

private:
    // The dictionary of the logon's current kind, made anew after a switch
    // of kind; not virtual, so that the constructor can call it.
    TDBDictionary& CurrentDictionary();

    TUniDBLogon FLogon;
    std::unique_ptr<TDBDictionary> FDictionary;
    QString FDictionaryKind;  // the kind FDictionary was made for
    TUniSqlExecutor FSqlExecutor{FLogon};
};

}  // namespace quillmar
