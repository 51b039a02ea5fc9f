#include "CaseDatabase.h"

#include "access/DbDriverRegistry.h"
#include "access/DbQuery.h"
#include "support/ServiceEnv.h"

#include <QRegularExpression>

namespace quillmar::test {

namespace {

const QString PostgreSQL = QStringLiteral("PostgreSQL");

// Test names hold only letters, digits and underscores once reduced, so the
// database name needs no quoting.
QString DatabaseNameFor(const QString& testName)
{
    static const QRegularExpression unsafe(QStringLiteral("[^a-z0-9_]"));
    return QStringLiteral("e2e_") + testName.toLower().replace(unsafe, QStringLiteral("_")).left(50);
}

void Execute(TDbConnection& connection, const QString& sql)
{
    auto query = connection.CreateQuery();
    query->SetSQL(sql);
    query->Execute();
}

}  // namespace

TCaseDatabase::TCaseDatabase(const QString& kind, const QString& testName, const QString& workFolder) : FKind(kind)
{
    if (kind != PostgreSQL) {
        FDatabase = workFolder + QStringLiteral("/e2e.db");
        FConnection = Connect(FDatabase);
        return;
    }
    FServer = ReadServiceEnv(QStringLiteral("postgres"));
    if (FServer.IsEmpty()) {
        FUnavailableReason = QStringLiteral("the postgres test service is not running");
        return;
    }
    FDatabase = DatabaseNameFor(testName);
    auto admin = Connect(FServer.Value(QStringLiteral("QUILLMAR_PG_DATABASE")));
    Execute(*admin, QStringLiteral("drop database if exists %1").arg(FDatabase));
    Execute(*admin, QStringLiteral("create database %1").arg(FDatabase));
    FConnection = Connect(FDatabase);
}

TCaseDatabase::~TCaseDatabase()
{
    if (FKind != PostgreSQL || !FConnection)
        return;
    FConnection.reset();
    auto admin = Connect(FServer.Value(QStringLiteral("QUILLMAR_PG_DATABASE")));
    Execute(*admin, QStringLiteral("drop database if exists %1 with (force)").arg(FDatabase));
}

std::unique_ptr<TDbConnection> TCaseDatabase::Connect(const QString& database) const
{
    auto connection = TDbDriverRegistry::Instance().CreateConnection(FKind);
    TDbConnectParams& params = connection->Params();
    params.Database = database;
    if (FKind == PostgreSQL) {
        params.Server = FServer.Value(QStringLiteral("QUILLMAR_PG_HOST"));
        params.Port = FServer.Value(QStringLiteral("QUILLMAR_PG_PORT")).toInt();
        params.Username = FServer.Value(QStringLiteral("QUILLMAR_PG_USER"));
        params.Password = FServer.Value(QStringLiteral("QUILLMAR_PG_PASSWORD"));
    }
    connection->Open();
    return connection;
}

QStringList TCaseDatabase::LogonParams() const
{
    QStringList params{QStringLiteral("dbtype=") + FKind, QStringLiteral("database=") + FDatabase};
    if (FKind == PostgreSQL)
        params << QStringLiteral("server=") + FServer.Value(QStringLiteral("QUILLMAR_PG_HOST"))
               << QStringLiteral("port=") + FServer.Value(QStringLiteral("QUILLMAR_PG_PORT"))
               << QStringLiteral("username=") + FServer.Value(QStringLiteral("QUILLMAR_PG_USER"))
               << QStringLiteral("password=") + FServer.Value(QStringLiteral("QUILLMAR_PG_PASSWORD"));
    return params;
}

QStringList TCaseDatabase::Rows(const QString& select)
{
    auto query = FConnection->CreateQuery();
    query->SetSQL(select);
    QStringList rows;
    for (query->Open(); !query->Eof(); query->Next()) {
        QStringList values;
        for (int i = 0; i < query->FieldCount(); ++i)
            values << (query->Value(i).IsNull() ? QStringLiteral("<null>") : query->Value(i).AsString());
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace quillmar::test
