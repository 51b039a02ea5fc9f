/*
 * Turns the settings that the postgres service wrote to its env file into connection parameters,
 * command-line logon parameters or connections. PostgresTestParams is the single source of these
 * values. LoadPostgresTestSettings adds a test failure when the host is empty, and
 * ConnectToNewPostgresDatabase builds on both to give each caller a database of its own.
 */
#include "support/PostgresTestServer.h"

#include "access/DbQuery.h"
#include "access/postgres/PostgresConnection.h"
#include "support/ServiceEnv.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <stdexcept>

namespace quillmar::test {

TDbConnectParams PostgresTestParams()
{
    const TNameValueList settings = ReadServiceEnv(QStringLiteral("postgres"));
    TDbConnectParams params;
    params.Server = settings.Value(QStringLiteral("QUILLMAR_PG_HOST"));
    // A missing or non-numeric port becomes 0 through toInt.
    params.Port = settings.Value(QStringLiteral("QUILLMAR_PG_PORT")).toInt();
    params.Username = settings.Value(QStringLiteral("QUILLMAR_PG_USER"));
    params.Password = settings.Value(QStringLiteral("QUILLMAR_PG_PASSWORD"));
    params.Database = settings.Value(QStringLiteral("QUILLMAR_PG_DATABASE"));
    return params;
}

bool LoadPostgresTestSettings(TDbConnectParams& params)
{
    params = PostgresTestParams();
    // Only the host decides whether the server counts as running.
    if (params.Server.isEmpty()) {
        ADD_FAILURE() << "The PostgreSQL test server is not running; run these tests through ctest, whose "
                         "\"postgres\" fixture starts it (scripts/services/postgres.sh).";
        return false;
    }
    return true;
}

QStringList PostgresLogonParams(const TDbConnectParams& params)
{
    return {QStringLiteral("dbtype=PostgreSQL"),
            QStringLiteral("server=") + params.Server,
            QStringLiteral("port=") + QString::number(params.Port),
            QStringLiteral("database=") + params.Database,
            QStringLiteral("username=") + params.Username,
            QStringLiteral("password=") + params.Password};
}

std::unique_ptr<TDbConnection> PostgresConnection(const TDbConnectParams& params)
{
    auto connection = std::make_unique<TPostgresConnection>();
    connection->Params() = params;
    return connection;
}

std::unique_ptr<TDbConnection> ConnectToNewPostgresDatabase()
{
    TDbConnectParams params;
    if (!LoadPostgresTestSettings(params))
        throw std::runtime_error("no PostgreSQL test server");
    auto connection = PostgresConnection(params);
    connection->Open();
    // Tests run in parallel processes against one server: each gets a
    // database of its own, left for the server's removal at the end.
    const QString name = QStringLiteral("qt_") + QUuid::createUuid().toString(QUuid::Id128);
    const auto create = connection->CreateQuery();
    create->SetSQL(QStringLiteral("create database ") + name);
    create->Execute();
    // A PostgreSQL connection is bound to the database it opened, so reaching the new one takes a
    // close and reopen.
    connection->Close();
    connection->Params().Database = name;
    connection->Open();
    return connection;
}

}  // namespace quillmar::test
