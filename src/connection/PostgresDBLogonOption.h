#pragma once

#include "connection/LogonOption.h"

namespace quillmar {

// PostgreSQL settings: server, port, database, user and password.
class TPostgresDBLogonOption : public TDBLogonOption {
public:
    static inline const QString DefaultPort = QStringLiteral("5432");

    QString Username;
    QString Server;
    QString Port = DefaultPort;
    QString Database;

    // The server accepts logons without a password (trust, peer), so only
    // server, database and user are required.
    bool Validate() override;
    void LoadFromRegistry(const QString& entryName) override;
    void SaveToRegistry(const QString& entryName) const override;
    void LoadFromFile(const QString& fileName, const QString& section) override;
    void SaveToFile(const QString& fileName, const QString& section) const override;
    // "server", "port", "database", "username", "password"; the Oracle
    // spellings with "oracle_" are read as well.
    void LoadFromParams(const TNameValueList& params) override;
    QString GetCmdLineText() const override;
    void ReadFromConnection(const TDbConnection& connection) override;
    void ApplyToConnection(TDbConnection& connection) const override;
    QString GetDBType() const override { return QStringLiteral("PostgreSQL"); }
};

}  // namespace quillmar
