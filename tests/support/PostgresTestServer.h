#pragma once

#include "access/DbConnection.h"

#include <QStringList>

#include <memory>

namespace quillmar::test {

// The PostgreSQL test server that the "postgres" ctest fixture starts
// (scripts/services/postgres.sh).

// Host, port, user, password and the server's own database; empty (no
// server) when the fixture is not running.
TDbConnectParams PostgresTestParams();

// As PostgresTestParams, but a failed test assertion that says how to
// start the server when it is not running.
bool LoadPostgresTestSettings(TDbConnectParams& params);

// The program's command-line parameters that log on to `params`, with
// "password=" last.
QStringList PostgresLogonParams(const TDbConnectParams& params);

// A PostgreSQL connection with `params`, not yet open.
std::unique_ptr<TDbConnection> PostgresConnection(const TDbConnectParams& params);

// An open connection to a new, empty database on the test server.
std::unique_ptr<TDbConnection> ConnectToNewPostgresDatabase();

}  // namespace quillmar::test
