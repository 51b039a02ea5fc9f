/*
 * Reads the PostgreSQL test server's connection settings from the "postgres" service environment
 * and opens connections to fresh databases on that server. LoadPostgresTestSettings fills a
 * TDbConnectParams, or records a gtest failure when no settings exist.
 * ConnectToNewPostgresDatabase calls it, connects to the configured database, creates a uniquely
 * named one and reopens the same connection object on it.
 */
#include "PostgresTestServer.h"

#include "access/DbQuery.h"
#include "support/ServiceEnv.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace quillmar::test {

bool LoadPostgresTestSettings(TDbConnectParams& params)
{
    const TNameValueList settings = ReadServiceEnv(QStringLiteral("postgres"));
    // An empty list means the fixture published no settings. ADD_FAILURE marks the test failed
    // without aborting it, so the caller decides how to stop.
    if (settings.IsEmpty()) {
        ADD_FAILURE() << "The PostgreSQL test server is not running; run these tests through ctest, whose "
                         "\"postgres\" fixture starts it (scripts/services/postgres.sh).";
        return false;
    }
    params.Server = settings.Value(QStringLiteral("QUILLMAR_PG_HOST"));
    // toInt yields 0 when the port setting is missing or not a number.
    params.Port = settings.Value(QStringLiteral("QUILLMAR_PG_PORT")).toInt();
    params.Username = settings.Value(QStringLiteral("QUILLMAR_PG_USER"));
    params.Password = settings.Value(QStringLiteral("QUILLMAR_PG_PASSWORD"));
    params.Database = settings.Value(QStringLiteral("QUILLMAR_PG_DATABASE"));
    return true;
}

std::unique_ptr<TDbConnection> ConnectToNewPostgresDatabase()
{
    auto connection = std::make_unique<TPostgresConnection>();
    // The gtest failure is already recorded; the throw keeps the caller from going on with an
    // unconfigured connection.
    if (!LoadPostgresTestSettings(connection->Params()))
        throw std::runtime_error("no PostgreSQL test server");
    connection->Open();
    // Tests run in parallel processes against one server: each gets a
    // database of its own, left for the server's removal at the end.
    const QString name = QStringLiteral("qt_") + QUuid::createUuid().toString(QUuid::Id128);
    // QUuid::Id128 gives 32 hex digits without braces or hyphens, so the name needs no quoting.
    // The "qt_" prefix makes it start with a letter even when the UUID starts with a digit.
    const auto create = connection->CreateQuery();
    create->SetSQL(QStringLiteral("create database ") + name);
    create->Execute();
    // A PostgreSQL connection stays bound to the database it was opened on, so reaching the new
    // database takes a close and a reopen.
    connection->Close();
    connection->Params().Database = name;
    connection->Open();
    return connection;
}

}  // namespace quillmar::test
