#pragma once

#include "connection/LogonOption.h"

namespace quillmar {

// SQLite settings: the database is a file; there is no server, user or
// password.
class TSqliteDBLogonOption : public TDBLogonOption {
public:
    QString Database;  // the database file's path

    bool Validate() override;
    void LoadFromRegistry(const QString& entryName) override;
    void SaveToRegistry(const QString& entryName) const override;
    void LoadFromFile(const QString& fileName, const QString& section) override;
    void SaveToFile(const QString& fileName, const QString& section) const override;
    // "database" (or "oracle_database"), the file's path.
    void LoadFromParams(const TNameValueList& params) override;
    QString GetCmdLineText() const override;
    void ReadFromConnection(const TDbConnection& connection) override;
    void ApplyToConnection(TDbConnection& connection) const override;
    QString GetDBType() const override { return QStringLiteral("SQLite"); }
};

}  // namespace quillmar
