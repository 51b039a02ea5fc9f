/*
 * Gives each end-to-end case a database of its own: for SQLite a file in the work folder, for
 * PostgreSQL a database created on the test server from the test's name and dropped again in the
 * destructor. Any kind other than "PostgreSQL" takes the file path. Connect opens any database of
 * the case's kind, reusing the server parameters for PostgreSQL. The constructor therefore uses it
 * both for the admin connection and for the case's own.
 */
#include "CaseDatabase.h"

#include "access/DbDriverRegistry.h"
#include "access/DbQuery.h"
#include "support/PostgresTestServer.h"

#include <QRegularExpression>

namespace quillmar::test {

namespace {

const QString PostgreSQL = QStringLiteral("PostgreSQL");

// Test names hold only letters, digits and underscores once reduced, so the
// database name needs no quoting.
QString DatabaseNameFor(const QString& testName)
{
    static const QRegularExpression unsafe(QStringLiteral("[^a-z0-9_]"));
    // E.g. "Load Orders" becomes "e2e_load_orders"; the name is lowered before the pattern applies
    // and cut to 50 characters, giving at most 54, within PostgreSQL's 63-byte identifier limit.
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
    FServer = PostgresTestParams();
    // An empty server means the service is not running; the case is marked unavailable with no
    // connection, which also makes the destructor do nothing.
    if (FServer.Server.isEmpty()) {
        FUnavailableReason = QStringLiteral("the postgres test service is not running");
        return;
    }
    FDatabase = DatabaseNameFor(testName);
    auto admin = Connect(FServer.Database);
    // Dropping first clears a database left by an earlier run of the same test, since the name
    // depends only on the test name.
    Execute(*admin, QStringLiteral("drop database if exists %1").arg(FDatabase));
    Execute(*admin, QStringLiteral("create database %1").arg(FDatabase));
    FConnection = Connect(FDatabase);
}

TCaseDatabase::~TCaseDatabase()
{
    if (FKind != PostgreSQL || !FConnection)
        return;
    // The case's own connection is closed before the admin connection drops the database; with
    // (force) ends any other sessions still on it.
    FConnection.reset();
    auto admin = Connect(FServer.Database);
    Execute(*admin, QStringLiteral("drop database if exists %1 with (force)").arg(FDatabase));
}

std::unique_ptr<TDbConnection> TCaseDatabase::Connect(const QString& database) const
{
    auto connection = TDbDriverRegistry::Instance().CreateConnection(FKind);
    // PostgreSQL copies all the server parameters before Database is overridden; other kinds need
    // only the database path.
    if (FKind == PostgreSQL)
        connection->Params() = FServer;
    connection->Params().Database = database;
    connection->Open();
    return connection;
}

QStringList TCaseDatabase::LogonParams() const
{
    if (FKind != PostgreSQL)
        return {QStringLiteral("dbtype=") + FKind, QStringLiteral("database=") + FDatabase};
    TDbConnectParams server = FServer;
    // The logon parameters point at the case database, not at the server's admin database.
    server.Database = FDatabase;
    return PostgresLogonParams(server);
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
        // Values are joined per row, e.g. a row of 1 and NULL becomes "1|<null>".
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace quillmar::test
